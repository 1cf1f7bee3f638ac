#include "db_channel.h"

#include "db_connection.h"
#include "db_error.h"
#include "db_query.h"

#include <exception>

DbChannel::DbChannel(DbConnection &connection, roomdeck::Scope &scope, const char *threadName)
    : m_connection(connection), m_scope(scope),
      m_channel(threadName, [&connection] { connection.releaseThisThread(); })
{}

DbChannel::~DbChannel()
{
    m_channel.stop();
}

QCoro::Task<DbResult> DbChannel::call(QString callText, Kind kind)
{
    return statement(QStringLiteral("CALL ") + callText, kind);
}

QCoro::Task<DbResult> DbChannel::exec(QString statement, Kind kind)
{
    return this->statement(std::move(statement), kind);
}

QCoro::Task<DbResult> DbChannel::statement(QString text, Kind kind)
{
    std::function<DbResult(DbConnection &)> job = [text, kind](DbConnection &connection) {
        const auto once = [&] {
            connection.ensureAlive();
            DbQuery query(connection);
            query.exec(text);
            DbResult result = query.takeResult();
            query.close();
            return result;
        };
        try {
            try {
                return once();
            } catch (const DbError &e) {
                if (kind != Kind::Read || !e.connectionLost())
                    throw;
                return once();
            }
        } catch (const DbError &e) {
            return DbResult::failure(e.message(), e.errorNumber());
        }
    };
    // Named, not a temporary in the co_await: GCC 12 destroys such temporaries twice.
    DbResult ifStopped = DbResult::failure(QStringLiteral("Stopped"));
    DbResult result = co_await run(std::move(job), std::move(ifStopped));
    if (result.failed())
        throw DbError(result.error(), false, result.errorNumber());
    co_return result;
}

QCoro::Task<DbResult> DbChannel::callThenClose(QString callText)
{
    DbResult rows;
    std::exception_ptr failure;
    try {
        rows = co_await call(std::move(callText));
    } catch (const std::exception &) {
        // Not catch (...): a closing window's unwinding must pass through untouched.
        failure = std::current_exception();
    }
    co_await closeConnection();
    if (failure)
        std::rethrow_exception(failure);
    co_return rows;
}

QCoro::Task<> DbChannel::closeConnection()
{
    std::function<bool(DbConnection &)> job = [](DbConnection &connection) {
        connection.close();
        return true;
    };
    co_await run(std::move(job), false);
}
