#pragma once

#include "async/scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// A wait that is over at once: what tests put in place of a fixed pause.
inline QCoro::Task<> noWait()
{
    co_return;
}

// Runs the event loop until every wait of `scope` has come back and its handler has
// run on: what a guest's touch started has then finished. False on time-out.
inline bool settle(const roomdeck::Scope &scope, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!scope.idle() && clock.elapsed() < timeoutMs);
    QCoreApplication::sendPostedEvents();
    return scope.idle();
}
