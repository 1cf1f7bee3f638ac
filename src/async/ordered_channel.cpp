/*
 * Runs each channel's jobs on a thread of its own: post() queues a job under a mutex and wakes the
 * thread, and run() takes jobs from the front one at a time and runs them outside the lock. stop()
 * sets its flag, aborts the current job's socket through m_io and drops whatever waits; finish()
 * lets the queue drain first. Either way the thread then runs atThreadEnd, clears its thread
 * AbortableIo and sets m_finished, which join() waits for.
 */
#include "ordered_channel.h"

#include <pthread.h>

namespace roomdeck {

OrderedChannel::OrderedChannel(const char *threadName, std::function<void()> atThreadEnd)
    : m_atThreadEnd(std::move(atThreadEnd))
{
    m_thread = std::thread([this, name = std::string(threadName)] { run(name); });
}

OrderedChannel::~OrderedChannel()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void OrderedChannel::post(Job job, int limit)
{
    // Replaced jobs are dropped only after the lock is released, so a drop callback can post to or
    // query this channel without deadlocking on m_mutex.
    std::deque<Job> replaced;
    {
        std::unique_lock lock(m_mutex);
        if (m_stopping || m_finishing) {
            lock.unlock();
            job.drop();
            return;
        }
        // For example, with limit 3 and three jobs waiting, a job whose key matches one of them
        // takes its place, while an unkeyed job is dropped.
        if (!job.replaces.isEmpty()) {
            for (auto it = m_queue.begin(); it != m_queue.end();) {
                if (it->replaces == job.replaces) {
                    replaced.push_back(std::move(*it));
                    it = m_queue.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Checked after the replacement, under the same lock as the queue's length.
        if (replaced.empty() && int(m_queue.size()) >= limit) {
            lock.unlock();
            job.drop();
            return;
        }
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
    for (Job &old : replaced)
        old.drop();
}

int OrderedChannel::queued() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

void OrderedChannel::dropQueued()
{
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_queue);
    }
    for (Job &job : dropped)
        job.drop();
}

void OrderedChannel::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_io.stop();
    m_wake.notify_one();
    dropQueued();
}

void OrderedChannel::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_one();
}

bool OrderedChannel::join(std::chrono::steady_clock::time_point deadline)
{
    {
        std::unique_lock lock(m_mutex);
        if (!m_ended.wait_until(lock, deadline, [this] { return m_finished; }))
            return false;
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void OrderedChannel::run(const std::string &threadName)
{
    // Linux limits thread names to 15 characters; a longer name would make the call fail.
    pthread_setname_np(pthread_self(), threadName.substr(0, 15).c_str());
    setThreadAbortableIo(&m_io);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_finishing || !m_queue.empty(); });
            // Stopping leaves the loop even with jobs left, since stop() drops them; finishing
            // leaves only once the queue is empty.
            if (m_stopping || m_queue.empty())
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job.run();
    }
    // Whatever the jobs opened on this thread (database connections) belongs to it.
    if (m_atThreadEnd)
        m_atThreadEnd();
    setThreadAbortableIo(nullptr);
    {
        const std::lock_guard lock(m_mutex);
        // Set after atThreadEnd, so join() returns only once the jobs' resources have been
        // released.
        m_finished = true;
    }
    m_ended.notify_all();
}

} // namespace roomdeck
