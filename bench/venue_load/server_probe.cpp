#include "server_probe.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <unistd.h>

ServerProbe::ServerProbe(QSqlDatabase admin, qint64 serverPid) : m_admin(std::move(admin)), m_pid(serverPid)
{}

qint64 ServerProbe::status(const QString &name) const
{
    QSqlQuery query(m_admin);
    if (!query.exec(QStringLiteral("SHOW GLOBAL STATUS LIKE '%1'").arg(name)) || !query.next())
        return -1;
    return query.value(1).toLongLong();
}

ServerProbe::Reading ServerProbe::read() const
{
    Reading reading;
    reading.at = std::chrono::steady_clock::now();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command name, which may hold blanks, start past its ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15 of the whole line, 12 and 13 here.
        if (fields.size() > 13)
            reading.cpuSeconds =
                double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile statusFile(QStringLiteral("/proc/%1/status").arg(m_pid));
    if (statusFile.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : statusFile.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                reading.residentKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    reading.connections = status(QStringLiteral("Connections"));
    reading.refusedAtLimit = status(QStringLiteral("Connection_errors_max_connections"));
    reading.threadsCreated = status(QStringLiteral("Threads_created"));
    reading.maxUsedConnections = status(QStringLiteral("Max_used_connections"));
    reading.threadsConnected = status(QStringLiteral("Threads_connected"));
    return reading;
}

QStringList ServerProbe::settings() const
{
    QStringList lines;
    QSqlQuery query(m_admin);
    query.exec(QStringLiteral("SELECT VERSION()"));
    if (query.next())
        lines << QStringLiteral("version = ") + query.value(0).toString();
    const char *names[] = {"max_connections",   "thread_handling",         "thread_pool_size",
                           "thread_cache_size", "innodb_buffer_pool_size", "max_connect_errors",
                           "back_log",          "table_open_cache",        "innodb_flush_log_at_trx_commit",
                           "open_files_limit",  "query_cache_type"};
    for (const char *name : names) {
        if (query.exec(QStringLiteral("SHOW GLOBAL VARIABLES LIKE '%1'").arg(QLatin1String(name))) &&
            query.next())
            lines << query.value(0).toString() + QStringLiteral(" = ") + query.value(1).toString();
    }
    return lines;
}
