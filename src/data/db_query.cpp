#include "db_query.h"

#include "db_connection.h"
#include "db_error.h"

#include <QSqlError>
#include <QSqlRecord>

DbQuery::DbQuery(DbConnection &connection) : m_connection(connection) {}

void DbQuery::call(const QString &callText)
{
    run(QStringLiteral("CALL ") + callText);
}

void DbQuery::exec(const QString &statement)
{
    run(statement);
}

void DbQuery::run(const QString &text)
{
    close();
    QSqlDatabase db = m_connection.database();
    if (!db.isOpen())
        throw DbError(QStringLiteral("Database connection %1 is not open: %2")
                          .arg(m_connection.name(), db.lastError().text()));
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    if (!m_query.exec(text)) {
        const QSqlError error = m_query.lastError();
        m_query = QSqlQuery();
        m_connection.noteFailure(error);
        throw DbError(error.text());
    }
}

bool DbQuery::next()
{
    return m_query.isActive() && m_query.next();
}

QVariant DbQuery::value(const QString &column) const
{
    const int index = m_query.record().indexOf(column);
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    return m_query.value(index);
}

int DbQuery::numRowsAffected() const
{
    return m_query.numRowsAffected();
}

void DbQuery::close()
{
    // Finishing drains every result of a procedure call, so the next command on
    // the connection is not out of step.
    m_query.finish();
    m_query = QSqlQuery();
}
