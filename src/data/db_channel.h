#pragma once

#include "async/ordered_channel.h"
#include "async/scope.h"
#include "db_result.h"

#include <QString>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

class DbConnection;

// One database connection on a thread of its own. The UI thread posts each statement
// and awaits its rows; statements reach the server one at a time, in the order posted.
class DbChannel
{
public:
    DbChannel(DbConnection &connection, roomdeck::Scope &scope, const char *threadName);
    ~DbChannel();

    // What a statement does at the server: a read is run once more on a fresh
    // connection when the first one was lost under it before the statement's limit
    // passed; a write never runs twice.
    enum class Kind { Read, Write };

    // Makes sure the connection is open and alive, runs "CALL " + call text (or the
    // statement) and brings every row back. A failure throws DbError with the
    // driver's message.
    QCoro::Task<DbResult> call(QString callText, Kind kind = Kind::Read);
    QCoro::Task<DbResult> exec(QString statement, Kind kind = Kind::Read);
    // Closes the connection; the next statement opens it again.
    QCoro::Task<> closeConnection();
    // `call`, then the connection closed, also after a failure (which is then thrown):
    // a search leaves its connection closed after each call.
    QCoro::Task<DbResult> callThenClose(QString callText);

    // Runs `job` on the channel's thread with the connection; `job` must not throw
    // (its outcome is its value). A channel that stops gives `ifDropped` instead.
    template <class R> QCoro::Task<R> run(std::function<R(DbConnection &)> job, R ifDropped)
    {
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        QFuture<R> future = promise->future();
        DbConnection &connection = m_connection;
        m_channel.post({[promise, job, &connection] {
                            promise->addResult(job(connection));
                            promise->finish();
                        },
                        [promise, ifDropped] {
                            promise->addResult(ifDropped);
                            promise->finish();
                        },
                        {}});
        return m_scope.wait(std::move(future));
    }

    // One statement on the calling thread's own connection, with the recovery above (the
    // ping, a dead connection opened anew, a lost read run once more unless the
    // statement's limit had passed): for a thread that runs its own jobs. Never throws.
    static DbResult runHere(DbConnection &connection, const QString &text, Kind kind);

    void stop() { m_channel.stop(); }
    bool join(std::chrono::steady_clock::time_point deadline) { return m_channel.join(deadline); }

private:
    QCoro::Task<DbResult> statement(QString text, Kind kind);

    DbConnection &m_connection;
    roomdeck::Scope &m_scope;
    roomdeck::OrderedChannel m_channel;
};
