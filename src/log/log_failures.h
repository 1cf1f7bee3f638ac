#pragma once

#include "activity_log.h"
#include "failure.h"

#include <exception>

namespace roomdeck {

// Runs one handler's body; a failure ends the body and becomes one log line with the
// handler's tag (which ends with its blank, "Kirim "), followed by the failure's
// message. Returns whether the body ran to its end.
template <class Body> bool logFailures(ActivityLog &log, const QString &tag, Body &&body) noexcept
{
    try {
        body();
        return true;
    } catch (const Failure &failure) {
        log.AddLogLine(tag, failure.message());
    } catch (const std::exception &e) {
        log.AddLogLine(tag, QString::fromUtf8(e.what()));
    } catch (...) {
        log.AddLogLine(tag, QStringLiteral("unknown failure"));
    }
    return false;
}

} // namespace roomdeck
