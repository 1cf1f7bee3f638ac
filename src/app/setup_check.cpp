/*
 * Carries out --check. It prints the settings read from the working folder, then checks each of
 * the three databases in turn: name resolution, TCP reach, login, database selection and the
 * stored-procedure list. Last it checks the skin files and loads the skin. Every step writes one
 * line through pass, note or fail, and only fail is counted. The first failing step of a database
 * ends that database's checks. m_serversSeen lives across the databases so the connection limit is
 * printed once per host:port. run returns true only when no fail was counted.
 */
#include "setup_check.h"

#include "data/call_texts.h"
#include "data/connection_string.h"
#include "data/tfmodule.h"
#include "net/socket_error.h"
#include "net/tcp_socket.h"
#include "skin/skin_host.h"

#include <QFileInfo>
#include <QHostInfo>
#include <QSet>
#include <QTextStream>
#include <cerrno>
#include <memory>
#include <mysql.h>

namespace {

// MySQL error numbers compared with mysql_errno to choose the wording of a failure.
constexpr unsigned AccessDenied = 1045;         // ER_ACCESS_DENIED_ERROR
constexpr unsigned DatabaseAccessDenied = 1044; // ER_DBACCESS_DENIED_ERROR
constexpr unsigned UnknownDatabase = 1049;      // ER_BAD_DB_ERROR

// With this deleter every early return in checkDatabase closes the client handle.
struct MysqlCloser
{
    void operator()(MYSQL *mysql) const { mysql_close(mysql); }
};
using Mysql = std::unique_ptr<MYSQL, MysqlCloser>;

QString errorOf(MYSQL *mysql)
{
    return QString::fromUtf8(mysql_error(mysql));
}

// Why a TCP connection could not be made, in the words a technician looks for.
QString unreachableReason(const net::SocketError &error)
{
    // The errno carried by the error picks the wording; any other code passes the socket's own
    // message through.
    switch (error.osError()) {
    case ECONNREFUSED:
        return QStringLiteral("connection refused (is the server running and listening on that port?)");
    case ETIMEDOUT:
        return QStringLiteral("timed out after %1 s (firewall, wrong address, or the server is down)")
            .arg(SetupCheck::ConnectSeconds);
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QStringLiteral("no route to the host (%1)").arg(error.message());
    default:
        return error.message();
    }
}

} // namespace

SetupCheck::SetupCheck(QTextStream &out) : m_out(out) {}

void SetupCheck::pass(const QString &what)
{
    m_out << "  ok    " << what << '\n';
}

void SetupCheck::note(const QString &what)
{
    m_out << "  note  " << what << '\n';
}

void SetupCheck::fail(const QString &what)
{
    ++m_failures;
    m_out << "  FAIL  " << what << '\n';
}

bool SetupCheck::run(const QString &workingFolder)
{
    const Tfmodule fmodule(workingFolder);
    const QString settingsPath = fmodule.PullPath + QStringLiteral("setting.ini");
    const bool found = QFileInfo(settingsPath).isFile();

    m_out << "Working folder: " << fmodule.PullPath << '\n';
    if (found) {
        m_out << "Settings: " << settingsPath << '\n';
    } else {
        m_out << "Settings:\n";
        fail(QStringLiteral("setting.ini not found in %1; the tablet would use server 10.0.0.1 and no "
                            "database names")
                 .arg(fmodule.PullPath));
    }
    // The settings are printed even without setting.ini, so the technician sees the defaults in
    // use.
    printSettings(fmodule, found);

    // Without settings the connections would only wait on the built-in defaults.
    if (found) {
        // Only the songs database has an optional procedure; its absence yields a note, not a
        // failure.
        checkDatabase(
            {QStringLiteral("songs"), fmodule.songsConnectionString(), calltext::songsProcedures(),
             QStringLiteral("CariPintar"),
             QStringLiteral("a search that finds nothing gets no second chance (load sql/songs-search.sql, "
                            "then CALL BangunCariPintar())")});
        checkDatabase({QStringLiteral("authentification"), fmodule.authentificationConnectionString(),
                       calltext::authentificationProcedures()});
        checkDatabase({QStringLiteral("transactions"), fmodule.transactionsConnectionString(),
                       calltext::transactionsProcedures()});
    }
    checkSkin(fmodule);

    // Each fail line counts, so two missing procedures in one database add 2.
    if (m_failures == 0)
        m_out << "All checks passed.\n";
    else
        m_out << m_failures << (m_failures == 1 ? " check failed.\n" : " checks failed.\n");
    m_out.flush();
    return m_failures == 0;
}

void SetupCheck::printSettings(const Tfmodule &fmodule, bool found)
{
    // The width of 18 left-pads the title, for example "songs:" with 12 spaces. Resetting it to 0
    // keeps the values that follow unpadded.
    const auto line = [this](const QString &title, const QString &connectionString) {
        const ConnectionString c = ConnectionString::parse(connectionString);
        m_out << "  " << qSetFieldWidth(18) << Qt::left << (title + QLatin1Char(':')) << qSetFieldWidth(0)
              << "server " << c.host << ", port " << c.port << ", database "
              << (c.database.isEmpty() ? QStringLiteral("(none)") : c.database) << '\n';
    };
    line(QStringLiteral("songs"), fmodule.songsConnectionString());
    line(QStringLiteral("authentification"), fmodule.authentificationConnectionString());
    line(QStringLiteral("transactions"), fmodule.transactionsConnectionString());
    // The account counts as own when either the user or the password differs from the built-in
    // one. The "[Database]" source note appears only when setting.ini was found.
    const bool ownAccount =
        fmodule.UserDBLagu != Tfmodule::BuiltInUser || fmodule.PassDBLagu != Tfmodule::BuiltInPassword;
    m_out << "  " << qSetFieldWidth(18) << Qt::left << QStringLiteral("account:") << qSetFieldWidth(0)
          << fmodule.UserDBLagu
          << (ownAccount ? (found ? " (from [Database] in setting.ini)" : "") : " (the built-in account)")
          << ", password " << (fmodule.PassDBLagu.isEmpty() ? "empty" : "set") << '\n';
}

void SetupCheck::checkDatabase(const Database &database)
{
    const ConnectionString c = ConnectionString::parse(database.connectionString);
    m_out << database.title << " database (" << c.host << ':' << c.port << ", " << c.database << "):\n";

    // An empty host ends this database's checks at once.
    if (c.host.isEmpty()) {
        fail(QStringLiteral("no server named"));
        return;
    }
    // "localhost" means the server's local socket to the client library; TCP is for the rest.
    if (c.host != QLatin1String("localhost")) {
        // QHostInfo::fromName blocks until the resolver answers.
        const QHostInfo resolved = QHostInfo::fromName(c.host);
        if (resolved.error() != QHostInfo::NoError || resolved.addresses().isEmpty()) {
            fail(QStringLiteral("host not found: %1 (%2)").arg(c.host, resolved.errorString()));
            return;
        }
        try {
            // The socket only proves reachability and is closed when the try block ends.
            net::TcpSocket socket;
            socket.connectTo(c.host, c.port, ConnectSeconds * 1000);
        } catch (const net::SocketError &e) {
            fail(QStringLiteral("server %1 port %2 cannot be reached: %3")
                     .arg(c.host)
                     .arg(c.port)
                     .arg(unreachableReason(e)));
            return;
        }
        pass(QStringLiteral("server %1 port %2 can be reached").arg(c.host).arg(c.port));
    }

    // Both the connect and the read waits are bounded by ConnectSeconds.
    Mysql mysql(mysql_init(nullptr));
    const unsigned timeout = ConnectSeconds;
    mysql_options(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql.get(), MYSQL_OPT_READ_TIMEOUT, &timeout);
    const QByteArray host = c.host.toUtf8(), user = c.user.toUtf8(), password = c.password.toUtf8();
    // No database is given here, so a refused login is reported apart from an absent database.
    if (!mysql_real_connect(mysql.get(), host.constData(), user.constData(), password.constData(), nullptr,
                            unsigned(c.port), nullptr, 0)) {
        if (mysql_errno(mysql.get()) == AccessDenied)
            fail(QStringLiteral("login refused for user %1: %2").arg(c.user, errorOf(mysql.get())));
        else
            fail(QStringLiteral("cannot log in as %1: %2").arg(c.user, errorOf(mysql.get())));
        return;
    }
    pass(QStringLiteral("login accepted for user %1").arg(c.user));
    // The key is "host:port", so two databases on one server share a single limit line.
    reportConnectionLimit(mysql.get(), c.host + QLatin1Char(':') + QString::number(c.port));

    if (c.database.isEmpty()) {
        fail(QStringLiteral("no database named in setting.ini"));
        return;
    }
    const QByteArray name = c.database.toUtf8();
    // The error number separates an unknown database, missing rights and any other cause.
    if (mysql_select_db(mysql.get(), name.constData()) != 0) {
        const unsigned code = mysql_errno(mysql.get());
        if (code == UnknownDatabase)
            fail(QStringLiteral("database %1 not found").arg(c.database));
        else if (code == DatabaseAccessDenied)
            fail(QStringLiteral("user %1 has no rights on database %2").arg(c.user, c.database));
        else
            fail(QStringLiteral("database %1 cannot be used: %2").arg(c.database, errorOf(mysql.get())));
        return;
    }
    pass(QStringLiteral("database %1 present").arg(c.database));

    // Routines the account may execute are the ones it sees.
    const char *listRoutines = "SELECT ROUTINE_NAME FROM information_schema.ROUTINES "
                               "WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_TYPE = 'PROCEDURE'";
    // MySQL procedure names are case-insensitive, so both sides are compared in lower case below.
    if (mysql_query(mysql.get(), listRoutines) != 0) {
        fail(QStringLiteral("cannot list the procedures: %1").arg(errorOf(mysql.get())));
        return;
    }
    QSet<QString> present;
    // A null result leaves the set empty, so every required procedure is then reported missing.
    if (MYSQL_RES *rows = mysql_store_result(mysql.get())) {
        while (MYSQL_ROW row = mysql_fetch_row(rows))
            present.insert(QString::fromUtf8(row[0]).toLower());
        mysql_free_result(rows);
    }
    QStringList missing;
    for (const QString &procedure : database.procedures) {
        if (!present.contains(procedure.toLower()))
            missing << procedure;
    }
    if (missing.isEmpty()) {
        pass(QStringLiteral("every procedure the tablet calls is present: %1")
                 .arg(database.procedures.join(QStringLiteral(", "))));
    } else {
        // One fail per missing procedure, each naming the user whose rights may hide it.
        for (const QString &procedure : missing)
            fail(QStringLiteral("missing procedure %1 (or user %2 may not execute it)")
                     .arg(procedure, c.user));
    }
    if (database.optionalProcedure.isEmpty())
        return;
    if (present.contains(database.optionalProcedure.toLower()))
        pass(QStringLiteral("procedure %1 present").arg(database.optionalProcedure));
    else
        note(QStringLiteral("no procedure %1: %2").arg(database.optionalProcedure, database.withoutOptional));
}

void SetupCheck::reportConnectionLimit(st_mysql *mysql, const QString &server)
{
    // One line per server: the songs and authentification databases usually share one.
    if (m_serversSeen.contains(server))
        return;
    m_serversSeen.insert(server);
    // A failed query or empty result skips the report without counting a failure.
    if (mysql_query(mysql, "SELECT @@max_connections") != 0)
        return;
    MYSQL_RES *rows = mysql_store_result(mysql);
    if (!rows)
        return;
    const MYSQL_ROW row = mysql_fetch_row(rows);
    // A missing row or NULL value gives 0, and then no line is written. The tablet count below is
    // integer division, so it rounds down.
    const int limit = row && row[0] ? QByteArray(row[0]).toInt() : 0;
    mysql_free_result(rows);
    if (limit > 0)
        pass(QStringLiteral("the server takes %1 connections at once: room for %2 tablets at %3 each")
                 .arg(limit)
                 .arg(limit / ConnectionsPerTablet)
                 .arg(ConnectionsPerTablet));
}

void SetupCheck::checkSkin(const Tfmodule &fmodule)
{
    const QString entry = fmodule.SkinPath + QStringLiteral("main.qml");
    m_out << "Skin (" << entry << "):\n";
    if (!QFileInfo(entry).isFile()) {
        const QString packaged = Tfmodule::packagedSkinPath();
        fail(QStringLiteral("skin not found: no %1, and no packaged default skin at %2")
                 .arg(entry, packaged.isEmpty() ? QStringLiteral("(unknown)") : packaged));
        return;
    }
    // The result is labelled packaged only when SkinPath is exactly the packaged path.
    pass(fmodule.SkinPath == Tfmodule::packagedSkinPath()
             ? QStringLiteral("found (the packaged default skin)")
             : QStringLiteral("found"));
    // Each missing picture counts as its own failure, yet loading is still tried.
    for (const QString picture : {QStringLiteral("loading.gif"), QStringLiteral("standby.png")}) {
        if (!QFileInfo(fmodule.SkinPath + picture).isFile())
            fail(QStringLiteral("picture %1 missing beside the skin").arg(picture));
    }
    roomdeck::SkinHost host;
    // load returns the error text, which is empty when the skin loads.
    const QString error = host.load(entry);
    if (error.isEmpty())
        pass(QStringLiteral("loads without QML errors"));
    else
        fail(QStringLiteral("does not load: %1").arg(error));
}
