#pragma once

#include "net/name_lookup.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct StuckResolverState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int entries = 0;
    int inside = 0;
};

// Stands in for getaddrinfo while it lives: every lookup of a name waits until the test
// releases it, then resolves to 127.0.0.1. Its end releases whatever still waits and
// waits for those lookups to leave.
class StuckResolver
{
public:
    StuckResolver()
    {
        const std::lock_guard lock(s.mutex);
        s.released = false;
        s.entries = 0;
        net::setResolverForTests(&resolve);
    }
    ~StuckResolver()
    {
        release();
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [] { return s.inside == 0; });
        net::setResolverForTests(nullptr);
    }
    StuckResolver(const StuckResolver &) = delete;
    StuckResolver &operator=(const StuckResolver &) = delete;

    void release()
    {
        {
            const std::lock_guard lock(s.mutex);
            s.released = true;
        }
        s.changed.notify_all();
    }
    bool released() const
    {
        const std::lock_guard lock(s.mutex);
        return s.released;
    }
    // Releases unless release() came within `limit` (a test that would hang otherwise).
    void releaseUnlessReleasedWithin(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(s.mutex);
        if (!s.changed.wait_for(lock, limit, [] { return s.released; }))
            s.released = true;
        lock.unlock();
        s.changed.notify_all();
    }
    // Waits until `count` lookups have begun in all.
    bool waitForEntries(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(s.mutex);
        return s.changed.wait_for(lock, limit, [count] { return s.entries >= count; });
    }
    // Waits until no lookup is inside the resolver.
    bool waitUntilLeft(std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(s.mutex);
        return s.changed.wait_for(lock, limit, [] { return s.inside == 0; });
    }

private:
    static int resolve(const char *, const char *service, const addrinfo *hints, addrinfo **found)
    {
        {
            std::unique_lock lock(s.mutex);
            ++s.entries;
            ++s.inside;
            s.changed.notify_all();
            s.changed.wait(lock, [] { return s.released; });
        }
        addrinfo numeric = *hints;
        numeric.ai_flags |= AI_NUMERICHOST;
        const int rc = ::getaddrinfo("127.0.0.1", service, &numeric, found);
        {
            const std::lock_guard lock(s.mutex);
            --s.inside;
        }
        s.changed.notify_all();
        return rc;
    }

    static inline StuckResolverState s;
};
