#pragma once

#include "log/failure.h"

#include <QString>
#include <exception>
#include <functional>

// How the order panels show a message to the guest: a modal box with one button in the
// program, a recorder in tests.
using MessageSink = std::function<void(const QString &text)>;

// Runs one handler's body; a failure ends it and is shown to the guest with its message.
// Returns whether the body ran to its end.
template <class Body> bool showFailures(const MessageSink &show, Body &&body)
{
    try {
        body();
        return true;
    } catch (const roomdeck::Failure &failure) {
        show(failure.message());
    } catch (const std::exception &e) {
        show(QString::fromUtf8(e.what()));
    }
    return false;
}
