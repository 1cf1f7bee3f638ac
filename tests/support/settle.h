#pragma once

#include "async/scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <exception>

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

// Runs `task` to its end on the event loop and rethrows what it threw.
inline void finish(QCoro::Task<> task, int timeoutMs = 20000)
{
    bool done = false;
    std::exception_ptr error;
    const auto watch = [](QCoro::Task<> body, bool *finished, std::exception_ptr *thrown) -> QCoro::Task<> {
        try {
            co_await std::move(body);
        } catch (...) {
            *thrown = std::current_exception();
        }
        *finished = true;
    };
    const QCoro::Task<> watching = watch(std::move(task), &done, &error);
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (error)
        std::rethrow_exception(error);
}
