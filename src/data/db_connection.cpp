#include "db_connection.h"

#include "async/abortable_io.h"
#include "connection_string.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <mysql.h>

namespace {

const QString driverName = QStringLiteral("QMYSQL");

// Client error codes and server errors that mean the session is gone.
bool isLostCode(const QString &code)
{
    static const QStringList lost{
        QStringLiteral("2006"), // server has gone away
        QStringLiteral("2013"), // lost connection during query
        QStringLiteral("2055"), // lost connection (system error)
        QStringLiteral("1927"), // connection was killed
        QStringLiteral("4031"), // disconnected by the server for inactivity
        QStringLiteral("1053"), // server shutdown in progress
    };
    return lost.contains(code);
}

} // namespace

namespace {

// The client library's own handle under an open connection; null when there is none.
MYSQL *clientHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The driver names its handle by the client library's struct ("st_mysql*"), older
    // ones by the typedef.
    const char *type = handle.typeName();
    if (!handle.isValid() || !type || (qstrcmp(type, "st_mysql*") != 0 && qstrcmp(type, "MYSQL*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

} // namespace

int DbConnection::socketOf(const QSqlDatabase &db)
{
    MYSQL *mysql = clientHandle(db);
    return mysql ? int(mysql_get_socket(mysql)) : -1;
}

namespace {

// Closing goes through here: the socket must leave the channel's reach first.
void closeDatabase(QSqlDatabase db)
{
    if (roomdeck::AbortableIo *io = roomdeck::threadAbortableIo())
        io->detach();
    db.close();
}

} // namespace

DbConnection::DbConnection(const QString &name, StringSource connectionString, bool commitAfterOpen)
    : m_name(name), m_connectionString(std::move(connectionString)), m_commitAfterOpen(commitAfterOpen)
{}

QString DbConnection::threadConnectionName() const
{
    return m_name + QLatin1Char('@') +
           QString::number(reinterpret_cast<quintptr>(QThread::currentThread()), 16);
}

QSqlDatabase DbConnection::database() const
{
    const QString name = threadConnectionName();
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name, false);
    return QSqlDatabase::addDatabase(driverName, name);
}

bool DbConnection::isOpen() const
{
    return database().isOpen();
}

void DbConnection::setLimits(int connectSeconds, std::chrono::milliseconds statement)
{
    m_connectSeconds = connectSeconds;
    m_statementLimit = statement;
}

void DbConnection::close()
{
    closeDatabase(database());
}

void DbConnection::ensureOpen()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        return;
    // A channel that is stopping opens nothing: the driver's connect cannot be cut.
    if (const roomdeck::AbortableIo *io = roomdeck::threadAbortableIo(); io && io->stopped())
        return;

    // There is no login prompt to switch off here: the driver never asks.
    closeDatabase(db);
    const ConnectionString params = ConnectionString::parse(m_connectionString());
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    // The client's own time limits, so that a dead server never holds a connection
    // for long; a channel's thread also limits each whole statement. Auto-reconnect stays off: a silent
    // reconnect would drop the session settings made below.
    const auto statementSeconds =
        std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(m_statementLimit).count());
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                     "MYSQL_OPT_WRITE_TIMEOUT=%2")
                          .arg(m_connectSeconds)
                          .arg(statementSeconds);
    if (params.foundRows())
        options += QStringLiteral(";CLIENT_FOUND_ROWS");
    db.setConnectOptions(options);
    if (!db.open())
        return;

    // Values are written into call texts with quote doubling only; that is a complete
    // escape only when a backslash is an ordinary character.
    QSqlQuery mode(db);
    if (!mode.exec(QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', @@SESSION.sql_mode, "
                                  "'NO_BACKSLASH_ESCAPES')"))) {
        closeDatabase(db);
        return;
    }
    mode.finish();

    if (m_commitAfterOpen && !db.commit())
        db.rollback();
}

void DbConnection::ensureAlive()
{
    QSqlDatabase db = database();
    if (db.isOpen()) {
        MYSQL *mysql = clientHandle(db);
        // The ping has the limits of a statement, and a stop cuts it short.
        roomdeck::AbortableIo *io = roomdeck::threadAbortableIo();
        if (io) {
            io->attach(socketOf(db));
            io->arm(m_statementLimit);
        }
        const bool alive = mysql && mysql_ping(mysql) == 0;
        if (io) {
            io->disarm();
            io->detach();
        }
        if (mysql && !alive)
            close();
    }
    ensureOpen();
}

void DbConnection::noteFailure(const QSqlError &error)
{
    if (isConnectionLost(error))
        close();
}

bool DbConnection::isConnectionLost(const QSqlError &error)
{
    return isLostCode(error.nativeErrorCode());
}

void DbConnection::releaseThisThread()
{
    const QString name = threadConnectionName();
    if (!QSqlDatabase::contains(name))
        return;
    closeDatabase(QSqlDatabase::database(name, false));
    QSqlDatabase::removeDatabase(name);
}
