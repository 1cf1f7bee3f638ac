#pragma once

#include "abortable_io.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace roomdeck {

// One ordered channel to one peer: jobs run one at a time, in the order they were
// posted, on a thread of the channel's own, so the UI thread never waits on the peer.
// Each job also knows how to give up without running (drop), so that whoever waits for
// it always hears back: when the channel stops, or when a newer job replaces it.
class OrderedChannel
{
public:
    struct Job
    {
        std::function<void()> run;
        std::function<void()> drop;
        // A queued job with the same non-empty key is replaced by this one.
        QString replaces;
    };

    // `atThreadEnd` runs last on the channel's thread (to release what its jobs opened).
    explicit OrderedChannel(const char *threadName, std::function<void()> atThreadEnd = {});
    // Stops the channel and joins its thread.
    ~OrderedChannel();
    OrderedChannel(const OrderedChannel &) = delete;
    OrderedChannel &operator=(const OrderedChannel &) = delete;

    // Queues a job; after stop() the job is dropped at once. A job that replaces none
    // waiting is also dropped at once when `limit` jobs wait already: a replacement
    // never makes the queue longer, so it is taken whatever the limit.
    void post(Job job, int limit = std::numeric_limits<int>::max());
    // Jobs waiting behind the one in hand.
    int queued() const;
    // Drops every job still waiting; the one in hand goes on.
    void dropQueued();

    // Drops what waits, aborts the job in hand's socket and lets the thread end.
    void stop();
    // Takes no more jobs; the thread ends once those already posted have run.
    void finish();
    // Waits for the thread to end, at most until `deadline`; true when it has ended
    // (then it is joined).
    bool join(std::chrono::steady_clock::time_point deadline);

    AbortableIo &io() { return m_io; }

private:
    void run(const std::string &threadName);

    std::function<void()> m_atThreadEnd;
    AbortableIo m_io;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ended;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    bool m_finishing = false;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace roomdeck
