#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <functional>

class QSqlError;

// One of the tablet's three database connections. Qt SQL connections belong to the
// thread that opened them, so each thread that queries gets its own underlying
// connection under this one name; all of them share the same ensure-open steps.
class DbConnection
{
public:
    using StringSource = std::function<QString()>;

    // `connectionString` is asked afresh at every opening. `commitAfterOpen` runs a
    // commit (else a rollback) right after opening.
    DbConnection(const QString &name, StringSource connectionString, bool commitAfterOpen);

    // Makes sure this thread's connection is open. An open connection is used as it
    // is; otherwise it is rebuilt from the connection string and opened. Never throws
    // and reports nothing: a failure leaves the connection closed for the caller's
    // own query to fail.
    void ensureOpen();
    // ensureOpen, after asking the server whether an open connection still lives (a
    // restart or the server's idle limit ends it without a word): a dead one is opened
    // anew before anything is sent on it. The question is a ping, not a statement.
    void ensureAlive();

    // Time limits: to open the connection (whole seconds, the client's own limit) and
    // for one whole statement on a channel's thread.
    void setLimits(int connectSeconds, std::chrono::milliseconds statement);
    std::chrono::milliseconds statementLimit() const { return m_statementLimit; }

    bool isOpen() const;
    void close();
    QSqlDatabase database() const;
    QString name() const { return m_name; }

    // Called after a failed query: a connection whose server went away is closed
    // so that the next ensure-open opens it again.
    void noteFailure(const QSqlError &error);
    static bool isConnectionLost(const QSqlError &error);
    // The socket under an open connection (-1 when there is none).
    static int socketOf(const QSqlDatabase &db);

    // Removes the calling thread's underlying connection; a thread calls this before
    // it ends.
    void releaseThisThread();

private:
    QString threadConnectionName() const;

    QString m_name;
    StringSource m_connectionString;
    bool m_commitAfterOpen;
    int m_connectSeconds = 15;
    std::chrono::milliseconds m_statementLimit{30000};
};
