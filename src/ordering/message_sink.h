#pragma once

#include "log/activity_log.h"
#include "log/failure.h"

#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

// How the order panels show a message to the guest: a box with one button in the
// program, a recorder in tests.
using MessageSink = std::function<void(const QString &text)>;

// Awaits one handler's body. A failure ends it: its text goes to the activity log with
// the handler's tag, and the guest reads `sentence`, or the sentence a
// roomdeck::GuestFailure brings. Driver text never reaches the guest. A closed scope
// (roomdeck::ScopeClosed) is no failure of the handler and passes through. Returns
// whether the body ran to its end.
inline QCoro::Task<bool> showTaskFailures(MessageSink show, roomdeck::ActivityLog &log, QString tag,
                                          QString sentence, QCoro::Task<> body)
{
    try {
        co_await std::move(body);
        co_return true;
    } catch (const roomdeck::GuestFailure &failure) {
        log.AddLogLine(tag, failure.message());
        show(failure.sentence());
    } catch (const roomdeck::Failure &failure) {
        log.AddLogLine(tag, failure.message());
        show(sentence);
    } catch (const std::exception &e) {
        log.AddLogLine(tag, QString::fromUtf8(e.what()));
        show(sentence);
    }
    co_return false;
}
