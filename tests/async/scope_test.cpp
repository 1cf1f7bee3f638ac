// The window's scope: results come back on the UI thread, and never after it closed.
#include "async/scope.h"
#include "settle.h"

#include <QPromise>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// start() puts the future in the running state before it is returned. The detached thread holds
// its own shared_ptr, so the promise outlives the caller's copy until the result and finish()
// arrive about 30 ms later.
QFuture<int> answerLater(int value, std::shared_ptr<QPromise<int>> promise)
{
    promise->start();
    std::thread([promise, value] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        promise->addResult(value);
        promise->finish();
    }).detach();
    return promise->future();
}

// What a handler saw: the value, or that its scope had closed.
struct Seen
{
    int value = 0;
    bool closed = false;
    bool done = false;
    Qt::HANDLE thread = nullptr;
};

// co_await either resumes with the value or throws ScopeClosed. done is set on both paths, so the
// test loops know when to stop.
QCoro::Task<> handler(roomdeck::Scope *scope, QFuture<int> future, Seen *seen)
{
    try {
        seen->value = co_await scope->wait(future);
        seen->thread = QThread::currentThreadId();
    } catch (const roomdeck::ScopeClosed &) {
        seen->closed = true;
    }
    seen->done = true;
}

TEST(Scope, AResultComesBackOnTheWaitingThread)
{
    roomdeck::Scope scope;
    Seen seen;
    // The returned task is not awaited; the coroutine runs until its first suspension, leaving the
    // scope busy.
    handler(&scope, answerLater(7, std::make_shared<QPromise<int>>()), &seen);
    EXPECT_FALSE(scope.idle());
    ASSERT_TRUE(settle(scope));
    EXPECT_EQ(seen.value, 7);
    // Resumption on the test's own thread shows the result was delivered back to the waiting
    // thread.
    EXPECT_EQ(seen.thread, QThread::currentThreadId());
}

TEST(Scope, AResultThatComesAfterTheScopeClosedReachesNoHandler)
{
    roomdeck::Scope scope;
    Seen seen;
    auto promise = std::make_shared<QPromise<int>>();
    handler(&scope, answerLater(7, promise), &seen);
    // Closed well before the 30 ms result arrives. The loop below has no time limit and relies on
    // the handler finishing.
    scope.close();
    while (!seen.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.value, 0);
}

QCoro::Task<> sleeper(roomdeck::Scope *scope, bool *closed, bool *done)
{
    try {
        co_await scope->sleep(60000);
    } catch (const roomdeck::ScopeClosed &) {
        *closed = true;
    }
    *done = true;
}

TEST(Scope, APauseEndsAtOnceWhenTheScopeCloses)
{
    roomdeck::Scope scope;
    bool closed = false;
    bool done = false;
    sleeper(&scope, &closed, &done);
    scope.close();
    QElapsedTimer clock;
    clock.start();
    // Bounded at 5 s, so a pause that ignores close() fails the test instead of hanging it.
    while (!done && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(closed);
}

} // namespace
