/*
 * Wraps a QSqlQuery on the calling thread's connection. run is the one path for call and exec: it
 * drains the previous result, refuses a closed connection or a stopping channel, holds the
 * thread's abortable I/O on the socket for the statement limit, and turns a failed exec into
 * DbError after the connection has noted it. Rows are read forward-only, one at a time by column
 * name or all together through takeResult.
 */
#include "db_query.h"

#include "async/abortable_io.h"
#include "db_connection.h"
#include "db_error.h"

#include <QScopeGuard>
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
    // Draining first keeps the results of an earlier procedure call from leaving the connection
    // out of step.
    close();
    QSqlDatabase db = m_connection.database();
    // run never opens a connection: the caller must have called ensureOpen or ensureAlive, and the
    // message carries the driver's last error.
    if (!db.isOpen())
        throw DbError(QStringLiteral("Database connection %1 is not open: %2")
                          .arg(m_connection.name(), db.lastError().text()));
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    // On a channel's thread the whole statement has one time limit, however slowly
    // the server trickles its answer.
    roomdeck::AbortableIo *io = roomdeck::threadAbortableIo();
    if (io && io->stopped())
        throw DbError(QStringLiteral("Database channel %1 is stopping").arg(m_connection.name()));
    if (io) {
        io->attach(DbConnection::socketOf(db));
        io->arm(m_connection.statementLimit());
    }
    // The guard disarms and detaches on both the success and the throw paths.
    const auto disarm = qScopeGuard([io] {
        if (io) {
            io->disarm();
            io->detach();
        }
    });
    if (!m_query.exec(text)) {
        const QSqlError error = m_query.lastError();
        // With the query reset, next returns false until a later run succeeds.
        m_query = QSqlQuery();
        m_connection.noteFailure(error);
        throw DbError(error.text(), DbConnection::isConnectionLost(error), error.nativeErrorCode());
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

DbResult DbQuery::takeResult()
{
    DbResult result;
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    // An empty or failed read still leaves the column names and the affected-row count in the
    // result.
    result.setRowsAffected(m_query.numRowsAffected());
    while (next()) {
        QVector<QVariant> row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << m_query.value(i);
        result.addRow(std::move(row));
    }
    return result;
}

void DbQuery::close()
{
    // Finishing drains every result of a procedure call, so the next command on
    // the connection is not out of step.
    m_query.finish();
    m_query = QSqlQuery();
}
