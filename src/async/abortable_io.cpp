/*
 * Lets a second thread end a blocking socket call on a channel's thread. A watchdog thread sleeps
 * on a condition variable until arm() sets a deadline; if that deadline passes while still armed,
 * it shuts the attached socket down. stop() shuts the socket down at once and for good. Both
 * stop() and interrupt() bump an eventfd counter that the channel's own sockets poll beside their
 * descriptor. A thread-local pointer lets code far below the channel find its AbortableIo.
 */
#include "abortable_io.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace roomdeck {

namespace {

// Per thread, so each channel thread sees only the AbortableIo it registered for itself.
thread_local AbortableIo *currentIo = nullptr;

} // namespace

AbortableIo *threadAbortableIo()
{
    return currentIo;
}

void setThreadAbortableIo(AbortableIo *io)
{
    currentIo = io;
}

// Non-blocking, so clearInterrupt()'s read fails at once instead of blocking when nothing has been
// counted.
AbortableIo::AbortableIo() : m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    m_watchdog = std::thread([this] { watch(); });
}

AbortableIo::~AbortableIo()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_watchdog.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void AbortableIo::attach(int fd)
{
    const std::lock_guard lock(m_mutex);
    m_fd = fd;
    if (m_stopped)
        shutDownAttached();
}

void AbortableIo::detach()
{
    const std::lock_guard lock(m_mutex);
    m_fd = -1;
}

void AbortableIo::arm(std::chrono::milliseconds limit)
{
    {
        const std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + limit;
        m_armed = true;
        m_deadlinePassed = false;
    }
    m_changed.notify_all();
}

void AbortableIo::disarm()
{
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

bool AbortableIo::deadlinePassed() const
{
    const std::lock_guard lock(m_mutex);
    return m_deadlinePassed;
}

void AbortableIo::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        shutDownAttached();
    }
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
}

void AbortableIo::interrupt()
{
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
}

void AbortableIo::clearInterrupt()
{
    // A stop stays in force.
    if (m_wakeFd < 0 || stopped())
        return;
    // In counter mode one read returns the sum and resets it to zero, so it clears any number of
    // earlier interrupts at once.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
}

bool AbortableIo::stopped() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopped;
}

void AbortableIo::shutDownAttached()
{
    // Shutting down (not closing) keeps the descriptor the owner's to close; the
    // blocked read returns at once with the link lost.
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

void AbortableIo::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        // The wait also returns on re-arm, disarm, quit or spuriously. The abort happens only when
        // still armed and the current deadline has truly passed, so a re-arm that moves the
        // deadline later just loops into a fresh wait.
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
            std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            m_deadlinePassed = true;
            shutDownAttached();
        }
    }
}

} // namespace roomdeck
