#pragma once

#include <QFuture>
#include <QObject>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <vector>

namespace roomdeck {

// Thrown where a wait resumes after its scope closed: the objects the waiting handler
// works on are gone. Deliberately not a Failure nor a std::exception, so that no
// handler's catch takes it for an ordinary failure and goes on.
struct ScopeClosed
{
};

// Every wait of the player window's handlers goes through its scope. When the window
// goes, the scope closes: waits still pending then end at once, and every handler
// that resumes afterwards unwinds with ScopeClosed before it touches anything.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    void close();
    // No wait pending: every handler has run to its end or to an untimed wait.
    bool idle() const { return m_state->waits == 0; }

    // The result of work done elsewhere (a channel's thread), back on this thread.
    template <class T> QCoro::Task<T> wait(QFuture<T> future)
    {
        const std::shared_ptr<State> state = m_state;
        ++state->waits;
        T result = co_await future;
        --state->waits;
        if (!state->open)
            throw ScopeClosed{};
        co_return result;
    }

    // A fixed pause between two steps, without holding up the event loop.
    QCoro::Task<> sleep(int msecs);

private:
    struct State
    {
        bool open = true;
        int waits = 0;
    };

    std::shared_ptr<State> m_state;
    // Parent of the pauses' timers; gone with the scope, and their timers with it.
    std::unique_ptr<QObject> m_timers;
    std::vector<std::shared_ptr<QPromise<void>>> m_pauses;
};

} // namespace roomdeck
