/*
 * Runs each statement as a job on the channel's own thread and hands its rows back to the awaiting
 * coroutine. call and exec both go through statement, which wraps runHere in a job for run;
 * runHere reports failure as a value, and statement turns that value into a thrown DbError on the
 * awaiting side. Jobs run in the order they are posted, so the close posted by callThenClose
 * follows its call.
 */
#include "db_channel.h"

#include "async/abortable_io.h"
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
    // The text and kind are copied into the job because it runs on another thread after this frame
    // has suspended.
    std::function<DbResult(DbConnection &)> job = [text, kind](DbConnection &connection) {
        return runHere(connection, text, kind);
    };
    // Named, not a temporary in the co_await: GCC 12 destroys such temporaries twice.
    DbResult ifStopped = DbResult::failure(QStringLiteral("Stopped"));
    DbResult result = co_await run(std::move(job), std::move(ifStopped));
    if (result.failed())
        throw DbError(result.error(), false, result.errorNumber());
    co_return result;
}

DbResult DbChannel::runHere(DbConnection &connection, const QString &text, Kind kind)
{
    const auto started = std::chrono::steady_clock::now();
    // ensureAlive pings and reopens before each attempt; close drains every procedure result
    // before the connection's next command.
    const auto once = [&] {
        connection.ensureAlive();
        DbQuery query(connection);
        query.exec(text);
        DbResult result = query.takeResult();
        query.close();
        return result;
    };
    // A statement cut by its own limit would only take as long again, on a server that
    // is struggling already: its time is up.
    const auto timeIsUp = [&] {
        const roomdeck::AbortableIo *io = roomdeck::threadAbortableIo();
        return (io && io->deadlinePassed()) ||
               std::chrono::steady_clock::now() - started >= connection.statementLimit();
    };
    try {
        try {
            return once();
        } catch (const DbError &e) {
            // Only a read that lost its connection before either limit passed runs again, and only
            // once: with a 30 s limit, a loss at 31 s is not retried, and a second failure goes to
            // the outer catch.
            if (kind != Kind::Read || !e.connectionLost() || timeIsUp())
                throw;
            return once();
        }
    } catch (const DbError &e) {
        // Failures become values because a job passed to run must not throw.
        return DbResult::failure(e.message(), e.errorNumber());
    }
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
        // A channel that stops first gives false and closes nothing; either way the task ends
        // without an error.
        return true;
    };
    co_await run(std::move(job), false);
}
