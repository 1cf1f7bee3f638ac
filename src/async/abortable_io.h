#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace roomdeck {

// The socket a channel's thread is blocked on, so that another thread can end that
// wait: when a deadline passes or when the channel stops. The channel thread attaches
// a socket after opening it and detaches it before closing it, so an abort never
// reaches a descriptor that has been closed and reused.
//
// An abort shuts the socket down (the blocked call then fails as on a lost link) and
// wakes every wait on wakeFd(). Once aborted for stopping, every later attach is shut
// down at once.
class AbortableIo
{
public:
    AbortableIo();
    ~AbortableIo();
    AbortableIo(const AbortableIo &) = delete;
    AbortableIo &operator=(const AbortableIo &) = delete;

    void attach(int fd);
    void detach();

    // Limits what follows to `limit`, then aborts the attached socket; disarm() ends it.
    void arm(std::chrono::milliseconds limit);
    void disarm();
    // Whether the last armed limit passed and aborted the socket.
    bool deadlinePassed() const;

    // Ends the waits on wakeFd() of the job in hand only; the next job clears it.
    void interrupt();
    void clearInterrupt();

    // For good: the channel is stopping.
    void stop();
    bool stopped() const;

    // Readable once stop() or interrupt() ran; our own sockets poll it beside their
    // descriptor.
    int wakeFd() const { return m_wakeFd; }

private:
    void shutDownAttached();
    void watch();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_fd = -1;
    int m_wakeFd = -1;
    bool m_stopped = false;
    bool m_deadlinePassed = false;
    bool m_armed = false;
    bool m_quit = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_watchdog;
};

// Sets the calling thread's AbortableIo for the code below it (the database layer asks
// for it around each statement); null on threads that have none.
AbortableIo *threadAbortableIo();
void setThreadAbortableIo(AbortableIo *io);

} // namespace roomdeck
