#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The private MariaDB that scripts/test starts (ROOMDECK_DB_* in the environment).
namespace testdb {

bool serverAvailable();
QString host(); // "127.0.0.1"
int port();
QString serverAddress(); // "127.0.0.1:port", the form a setting.ini "Server" value takes
QString appUser();
QString appPassword();

// Runs SQL as the server's administrator through the mariadb client, so that files
// with DELIMITER blocks load as they would by hand. Fails the current test on error.
void runSqlFile(const QString &database, const QString &path);
void runSql(const QString &database, const QString &sql);

// Rows of a query run as administrator; each row's columns as strings (NULL -> null QString).
std::vector<QStringList> query(const QString &database, const QString &sql);

// Fresh copies of the three reference databases for one test suite. The songs and
// transactions databases get unique names; "authentification" has a fixed name, so
// it is dropped and loaded again.
class FreshDatabases
{
public:
    FreshDatabases();
    ~FreshDatabases();
    FreshDatabases(const FreshDatabases &) = delete;
    FreshDatabases &operator=(const FreshDatabases &) = delete;

    QString songs() const { return m_songs; }
    QString transactions() const { return m_transactions; }
    static QString authentification() { return QStringLiteral("authentification"); }

    // A setting.ini text pointing the tablet at these databases, the transactions
    // database through `transactionsServer` ("host:port") when one is given.
    QString settingsText(const QString &transactionsServer = QString()) const;
    // Writes `folder`/setting.ini with settingsText() and `extra` after it.
    bool writeSettings(const QString &folder, const QString &extra = QString(),
                       const QString &transactionsServer = QString()) const;

private:
    QString m_songs;
    QString m_transactions;
};

// Statements the server received from the application's account, read from the
// server's own general log.
class ServerLog
{
public:
    ServerLog();  // clears the log and switches it on
    ~ServerLog(); // switches it off
    QStringList statements() const;
};

// Stops and starts the private server (same data folder, socket and port), for tests
// of a lost connection.
void restartServer();
void stopServer();
void startServer();

} // namespace testdb
