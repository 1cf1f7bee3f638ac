#pragma once

#include "activity_log.h"
#include "failure.h"

#include <exception>
#include <qcoro/qcorotask.h>

namespace roomdeck {

// logFailures for a handler that waits: the body is a task, awaited here. A closed
// scope (roomdeck::ScopeClosed) is no failure of the handler and passes through.
inline QCoro::Task<bool> logTaskFailures(ActivityLog &log, QString tag, QCoro::Task<> body)
{
    try {
        co_await std::move(body);
        co_return true;
    } catch (const Failure &failure) {
        log.AddLogLine(tag, failure.message());
    } catch (const std::exception &e) {
        log.AddLogLine(tag, QString::fromUtf8(e.what()));
    }
    co_return false;
}

} // namespace roomdeck
