#pragma once

#include "db_result.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

class DbConnection;

// A query object on one of the tablet's connections, for the calling thread. Runs a
// stored-procedure call ("CALL " + call text) or a plain statement, and reads rows by
// column name. A failure throws DbError with the server's message; a failure that
// means the server went away also closes the connection so the next ensure-open
// reopens it.
class DbQuery
{
public:
    explicit DbQuery(DbConnection &connection);

    void call(const QString &callText);
    void exec(const QString &statement);

    bool next();
    QVariant value(const QString &column) const;
    int numRowsAffected() const;
    void close();

    // Every row of the current result, for a thread other than this one.
    DbResult takeResult();

private:
    void run(const QString &text);

    DbConnection &m_connection;
    QSqlQuery m_query;
};
