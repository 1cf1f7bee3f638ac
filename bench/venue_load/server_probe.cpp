/*
 * Samples a database server's load from two sides. The Linux /proc entries of its process give CPU
 * time and resident memory. MySQL-style SHOW GLOBAL queries over the admin connection give its
 * connection and thread counters. read returns one timestamped Reading. settings lists the
 * configuration values a run depends on. Both use the globals helper, which fetches several named
 * values in one statement.
 */
#include "server_probe.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <unistd.h>

ServerProbe::ServerProbe(QSqlDatabase admin, qint64 serverPid) : m_admin(std::move(admin)), m_pid(serverPid)
{}

namespace {

// Name and value of each global status or variable named, in one query.
QHash<QString, QString> globals(const QSqlDatabase &admin, const char *what, const QStringList &names)
{
    QHash<QString, QString> values;
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    QSqlQuery query(admin);
    // Column 0 holds the variable name and column 1 its value; if the statement fails, the hash
    // stays empty and every name counts as missing.
    if (query.exec(QStringLiteral("SHOW GLOBAL %1 WHERE Variable_name IN (%2)")
                       .arg(QLatin1String(what), quoted.join(QLatin1Char(',')))))
        while (query.next())
            values.insert(query.value(0).toString(), query.value(1).toString());
    return values;
}

} // namespace

ServerProbe::Reading ServerProbe::read() const
{
    Reading reading;
    // The steady clock is used so that the time between readings is not shifted by changes to the
    // wall clock.
    reading.at = std::chrono::steady_clock::now();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command name, which may hold blanks, start past its ')'.
        const QByteArray line = stat.readAll();
        // Skipping the ')' and the blank after it puts the state (field 3) at index 0, so utime is
        // at index 11 and stime at 12. Ticks are divided by _SC_CLK_TCK, so 250 ticks at 100 per
        // second is 2.5 s. A missing or short file leaves cpuSeconds at 0.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15 of the whole line, 12 and 13 here.
        if (fields.size() > 13)
            reading.cpuSeconds =
                double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile statusFile(QStringLiteral("/proc/%1/status").arg(m_pid));
    // A line such as "VmRSS:   12345 kB" loses its label, is trimmed and keeps its first token, so
    // residentKb becomes 12345; with no such line or no file it stays 0.
    if (statusFile.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : statusFile.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                reading.residentKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    const QHash<QString, QString> status =
        globals(m_admin, "STATUS",
                {QStringLiteral("Connections"), QStringLiteral("Connection_errors_max_connections"),
                 QStringLiteral("Threads_created"), QStringLiteral("Max_used_connections"),
                 QStringLiteral("Threads_connected")});
    // A counter the server did not report, including every counter when the query failed, reads as
    // -1, which keeps it apart from a real zero.
    const auto counter = [&](const char *name) {
        return status.value(QLatin1String(name), QStringLiteral("-1")).toLongLong();
    };
    reading.connections = counter("Connections");
    reading.refusedAtLimit = counter("Connection_errors_max_connections");
    reading.threadsCreated = counter("Threads_created");
    reading.maxUsedConnections = counter("Max_used_connections");
    reading.threadsConnected = counter("Threads_connected");
    return reading;
}

QStringList ServerProbe::settings() const
{
    QStringList lines;
    QSqlQuery query(m_admin);
    // The version line comes first; if the query fails, the list simply starts with the variables.
    if (query.exec(QStringLiteral("SELECT VERSION()")) && query.next())
        lines << QStringLiteral("version = ") + query.value(0).toString();
    const QStringList names{QStringLiteral("max_connections"),
                            QStringLiteral("thread_handling"),
                            QStringLiteral("thread_pool_size"),
                            QStringLiteral("thread_cache_size"),
                            QStringLiteral("innodb_buffer_pool_size"),
                            QStringLiteral("max_connect_errors"),
                            QStringLiteral("back_log"),
                            QStringLiteral("table_open_cache"),
                            QStringLiteral("innodb_flush_log_at_trx_commit"),
                            QStringLiteral("open_files_limit"),
                            QStringLiteral("query_cache_type")};
    const QHash<QString, QString> values = globals(m_admin, "VARIABLES", names);
    // Walking the name list instead of the hash keeps the output in a fixed order, because QHash
    // order is unspecified; variables the server does not report are left out.
    for (const QString &name : names)
        if (values.contains(name))
            lines << name + QStringLiteral(" = ") + values.value(name);
    return lines;
}
