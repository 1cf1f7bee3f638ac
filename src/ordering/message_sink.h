#pragma once

#include "log/failure.h"

#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

// How the order panels show a message to the guest: a modal box with one button in the
// program, a recorder in tests.
using MessageSink = std::function<void(const QString &text)>;

// Awaits one handler's body; a failure ends it and is shown to the guest with its
// message. A closed scope (roomdeck::ScopeClosed) is no failure of the handler and
// passes through. Returns whether the body ran to its end.
inline QCoro::Task<bool> showTaskFailures(MessageSink show, QCoro::Task<> body)
{
    try {
        co_await std::move(body);
        co_return true;
    } catch (const roomdeck::Failure &failure) {
        show(failure.message());
    } catch (const std::exception &e) {
        show(QString::fromUtf8(e.what()));
    }
    co_return false;
}
