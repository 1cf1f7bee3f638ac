/*
 * Gives tests a handle on a private MariaDB server located through ROOMDECK_DB_* environment
 * variables. Statements and SQL files go to the command-line mariadb client as administrator over
 * the socket, while query() reads rows through one named Qt SQL connection that is reused across
 * calls. FreshDatabases builds per-instance songs and transactions databases plus a reloaded
 * authentification database, and writes a setting.ini pointing at them. ServerLog switches the
 * server's general log on and reads back the application account's statements. Stopping or
 * starting the server goes through a bash script and closes the reused admin connection, so the
 * next query() opens it again.
 */
#include "test_database.h"

#include "child_process.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace testdb {
namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// --no-defaults ignores option files, so only these settings apply; --batch, --raw and
// --skip-column-names keep the output as bare rows. An empty database name leaves the client with
// no default database, so the SQL must name its own, as the FreshDatabases statements do.
QStringList clientArgs(const QString &database)
{
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--socket=") + env("ROOMDECK_DB_SOCKET"),
                     QStringLiteral("-u"),
                     env("ROOMDECK_DB_ADMIN"),
                     QStringLiteral("--batch"),
                     QStringLiteral("--raw"),
                     QStringLiteral("--skip-column-names")};
    if (!database.isEmpty())
        args << database;
    return args;
}

QString runClient(const QString &database, const QByteArray &input)
{
    // A client that did not finish or exited non-zero fails the current test without stopping it;
    // whatever it printed is still returned, though runSql and runSqlFile ignore it.
    const ChildResult client = runChild(QStringLiteral("mariadb"), clientArgs(database), input, 300000);
    if (!client.finished || client.exitCode != 0)
        ADD_FAILURE() << "mariadb client failed: " << client.err.toStdString();
    return QString::fromUtf8(client.out);
}

QSqlDatabase adminConnection()
{
    // One admin connection per thread that asks; tests run on the main thread.
    const QString name = QStringLiteral("testdb-admin");
    // A connection registered under this name but closed, as runScript leaves it after the server
    // stops, is reopened below with the same settings rather than registered again.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    // Only user and socket are set: no password and no default database, so query() chooses the
    // database with USE. On failure the test fails but the unopened handle is still returned, and
    // later exec calls report their own errors.
    db.setUserName(env("ROOMDECK_DB_ADMIN"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + env("ROOMDECK_DB_SOCKET"));
    if (!db.open())
        ADD_FAILURE() << "admin connection failed: " << db.lastError().text().toStdString();
    return db;
}

void runScript(const QString &action)
{
    const ChildResult script =
        runChild(QStringLiteral("bash"),
                 {QStringLiteral(ROOMDECK_SOURCE_DIR "/scripts/dbserver"), action, env("ROOMDECK_DB_DIR")},
                 {}, 120000);
    // A failed start or stop fails the current test; the admin connection is closed either way.
    if (script.exitCode != 0)
        ADD_FAILURE() << "dbserver " << action.toStdString() << " failed: " << script.err.toStdString();
    // The admin connection died with the server.
    if (QSqlDatabase::contains(QStringLiteral("testdb-admin")))
        QSqlDatabase::database(QStringLiteral("testdb-admin"), false).close();
}

} // namespace

bool serverAvailable()
{
    // Both are needed: the port serves the application's TCP connections through serverAddress(),
    // the socket serves the admin client and admin connection.
    return !env("ROOMDECK_DB_PORT").isEmpty() && !env("ROOMDECK_DB_SOCKET").isEmpty();
}

QString host()
{
    return QStringLiteral("127.0.0.1");
}

int port()
{
    // An unset or non-numeric variable gives 0 from toInt().
    return env("ROOMDECK_DB_PORT").toInt();
}

QString serverAddress()
{
    return host() + QLatin1Char(':') + QString::number(port());
}

QString appUser()
{
    return QStringLiteral("roomdeck");
}

QString appPassword()
{
    return QStringLiteral("karaoke-tablet");
}

void runSqlFile(const QString &database, const QString &path)
{
    QFile file(path);
    // An unreadable file fails the test and sends nothing to the client.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return;
    }
    runClient(database, file.readAll());
}

void runSql(const QString &database, const QString &sql)
{
    runClient(database, sql.toUtf8());
}

std::vector<QStringList> query(const QString &database, const QString &sql)
{
    QSqlDatabase db = adminConnection();
    QSqlQuery q(db);
    std::vector<QStringList> rows;
    // A non-empty name is selected with USE on the shared admin connection, so it stays the
    // default for later calls that pass an empty name.
    if (!database.isEmpty() && !q.exec(QStringLiteral("USE `") + database + QLatin1Char('`'))) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return rows;
    }
    if (!q.exec(sql)) {
        ADD_FAILURE() << "query failed: " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return rows;
    }
    while (q.next()) {
        QStringList row;
        // Columns are read by position up to the record's field count, so each row has as many
        // entries as the SELECT has columns.
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QString() : q.value(i).toString());
        rows.push_back(row);
    }
    return rows;
}

FreshDatabases::FreshDatabases()
{
    // The suffix joins the process id and a counter shared by every instance in the process, so
    // two instances in one run, or two test processes on one server, get different names: pid 4242
    // gives t_songs_4242_0, then t_songs_4242_1.
    static QAtomicInt counter;
    const QString suffix = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_') +
                           QString::number(counter.fetchAndAddRelaxed(1));
    m_songs = QStringLiteral("t_songs_") + suffix;
    m_transactions = QStringLiteral("t_trans_") + suffix;

    // All three databases must exist before the files below load into them; authentification is
    // dropped first so each instance starts from a freshly loaded copy.
    runSql(QString(), QStringLiteral("DROP DATABASE IF EXISTS authentification;"
                                     "CREATE DATABASE authentification;"
                                     "CREATE DATABASE %1; CREATE DATABASE %2;")
                          .arg(m_songs, m_transactions));
    runSqlFile(m_songs, QStringLiteral(ROOMDECK_SQL_DIR "/songs.sql"));
    runSqlFile(authentification(), QStringLiteral(ROOMDECK_SQL_DIR "/authentification.sql"));
    runSqlFile(m_transactions, QStringLiteral(ROOMDECK_SQL_DIR "/transactions.sql"));
}

// Only the two uniquely named databases are dropped; authentification stays until the next
// instance drops and reloads it.
FreshDatabases::~FreshDatabases()
{
    runSql(QString(), QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2;")
                          .arg(m_songs, m_transactions));
}

QString FreshDatabases::settingsText(const QString &transactionsServer) const
{
    return QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=%1\r\nDatabaseLagu=%2\r\n"
                          "[Transaksi]\r\nServerTransaksi=%4\r\nDatabaseTransaksi=%3\r\n")
        .arg(serverAddress(), m_songs, m_transactions,
             transactionsServer.isEmpty() ? serverAddress() : transactionsServer);
}

bool FreshDatabases::writeSettings(const QString &folder, const QString &extra,
                                   const QString &transactionsServer) const
{
    QFile ini(folder + QStringLiteral("/setting.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Truncation removes any earlier content; false means the file could not be opened or the
    // write reported an error. `extra` follows [Transaksi], so it can add keys there or new
    // sections.
    return ini.write((settingsText(transactionsServer) + extra).toUtf8()) >= 0;
}

ServerLog::ServerLog()
{
    // The log table is emptied while logging is off, then logging restarts, so statements() sees
    // only what arrives after construction.
    runSql(QString(), QStringLiteral("SET GLOBAL general_log=0; TRUNCATE TABLE mysql.general_log;"
                                     "SET GLOBAL general_log=1;"));
}

ServerLog::~ServerLog()
{
    runSql(QString(), QStringLiteral("SET GLOBAL general_log=0;"));
}

QStringList ServerLog::statements() const
{
    QStringList out;
    // Only Query entries whose user_host starts with "roomdeck[" count, the account appUser()
    // names; statements sent as administrator, this SELECT among them, are left out.
    const auto rows =
        query(QString(), QStringLiteral("SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log "
                                        "WHERE command_type='Query' AND user_host LIKE 'roomdeck[%'"));
    for (const auto &row : rows)
        out << row.value(0);
    return out;
}

void restartServer()
{
    // Each step closes the admin connection, so the next query() reconnects.
    stopServer();
    startServer();
}

void stopServer()
{
    runScript(QStringLiteral("stop"));
}

void startServer()
{
    runScript(QStringLiteral("start"));
}

} // namespace testdb
