/*
 * Implements the timed pause. Each sleep keeps a started promise in m_pauses and a single-shot
 * timer under m_timers that finishes it. close() deletes the timers and finishes every pending
 * promise, so each waiter resumes and throws ScopeClosed.
 */
#include "scope.h"

#include <QPromise>
#include <QTimer>

namespace roomdeck {

Scope::Scope() : m_state(std::make_shared<State>()), m_timers(std::make_unique<QObject>()) {}

Scope::~Scope()
{
    close();
}

void Scope::close()
{
    m_state->open = false;
    m_timers.reset();
    // Pauses end now; their handlers find the scope closed when they resume.
    for (const auto &pause : m_pauses)
        pause->finish();
    m_pauses.clear();
}

QCoro::Task<> Scope::sleep(int msecs)
{
    // The copy keeps the state alive in the coroutine frame, so the check after resuming still
    // works once the Scope itself is gone.
    const std::shared_ptr<State> state = m_state;
    if (!state->open)
        throw ScopeClosed{};
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    m_pauses.push_back(promise);
    QTimer::singleShot(msecs, m_timers.get(), [this, promise] {
        promise->finish();
        std::erase(m_pauses, promise);
    });
    ++state->waits;
    co_await done;
    --state->waits;
    if (!state->open)
        throw ScopeClosed{};
}

} // namespace roomdeck
