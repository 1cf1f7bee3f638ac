// The ordered channel and the abortable socket under it, with real threads and sockets.
#include "async/ordered_channel.h"

#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using roomdeck::OrderedChannel;

// What the jobs did, in order, from whichever thread.
struct Journal
{
    // Jobs add from the channel's thread while the test reads from its own, so both sides take the
    // mutex.
    void add(const QString &entry)
    {
        const std::lock_guard lock(mutex);
        entries << entry;
    }
    QStringList read()
    {
        const std::lock_guard lock(mutex);
        // Returns a copy taken under the lock, so the comparison afterwards needs no lock.
        return entries;
    }
    std::mutex mutex;
    QStringList entries;
};

// The first callable runs the job and the second is called if the job is dropped instead. The
// default empty key means the job replaces nothing. The journal is captured by reference, so it
// must outlive the channel.
OrderedChannel::Job job(Journal &journal, const QString &name, const QString &replaces = {})
{
    return {[&journal, name] { journal.add(QStringLiteral("ran ") + name); },
            [&journal, name] { journal.add(QStringLiteral("dropped ") + name); }, replaces};
}

// A job that holds the channel until released.
struct Gate
{
    // The test waits on entered, so later posts queue behind the running gate job instead of
    // starting. open keeps the channel's thread blocked until the test counts it down.
    std::latch entered{1};
    std::latch open{1};
    OrderedChannel::Job job()
    {
        return {[this] {
                    entered.count_down();
                    open.wait();
                },
                [] {},
                {}};
    }
};

TEST(OrderedChannel, RunsJobsInOrderAndReplacesOnlyWaitingJobsOfTheSameKind)
{
    Journal journal;
    Gate gate;
    {
        // The channel lives in its own block, so it is destroyed before the journal is read.
        OrderedChannel channel("test-channel");
        channel.post(gate.job());
        gate.entered.wait();
        channel.post(job(journal, "a"));
        // vol 1 and vol 2 share the key "27#". Posting vol 2 while vol 1 still waits drops vol 1,
        // so queued() counts a, b and vol 2, which is 3; the gate job is running, not queued.
        channel.post(job(journal, "vol 1", "27#"));
        channel.post(job(journal, "b"));
        channel.post(job(journal, "vol 2", "27#"));
        EXPECT_EQ(channel.queued(), 3);
        gate.open.count_down();
        channel.finish();
        ASSERT_TRUE(channel.join(std::chrono::steady_clock::now() + 5s));
    }
    // The drop is logged before a runs, and vol 2 runs in its own place after b, not in vol 1's.
    EXPECT_EQ(journal.read(), (QStringList{"dropped vol 1", "ran a", "ran b", "ran vol 2"}));
}

TEST(OrderedChannel, AStopDropsWhatWaitsAndEveryLaterPost)
{
    Journal journal;
    Gate gate;
    OrderedChannel channel("test-channel");
    channel.post(gate.job());
    // Waiting here makes sure "waiting" is queued rather than running when stop() comes.
    gate.entered.wait();
    channel.post(job(journal, "waiting"));
    channel.stop();
    channel.post(job(journal, "late"));
    gate.open.count_down();
    ASSERT_TRUE(channel.join(std::chrono::steady_clock::now() + 5s));
    // Neither job runs; each gets its drop callback, in post order.
    EXPECT_EQ(journal.read(), (QStringList{"dropped waiting", "dropped late"}));
}

// A connected pair of sockets whose far end never writes: a read on the near end
// waits until something ends it.
struct SilentPeer
{
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor; on failure both
    // descriptors stay -1.
    SilentPeer() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    ~SilentPeer()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

// Blocks in recv on the attached socket; returns how long it waited.
std::chrono::milliseconds blockedRead(roomdeck::AbortableIo &io, int fd)
{
    // attach registers the descriptor so a deadline or stop() can end the recv. The byte count is
    // ignored; only the time spent waiting matters.
    io.attach(fd);
    const auto start = std::chrono::steady_clock::now();
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::recv(fd, &byte, 1, 0);
    io.detach();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(AbortableIo, ADeadlineEndsABlockedReadAndSaysSo)
{
    roomdeck::AbortableIo io;
    SilentPeer peer;
    io.arm(200ms);
    const auto waited = blockedRead(io, peer.fds[0]);
    io.disarm();
    EXPECT_TRUE(io.deadlinePassed());
    // The 150 ms floor allows for timer slack below the armed 200 ms. The 5 s ceiling shows the
    // read did not block indefinitely.
    EXPECT_GE(waited, 150ms);
    EXPECT_LT(waited, 5s);
}

TEST(AbortableIo, AStopEndsABlockedReadOnAnotherThreadAndEveryLaterAttach)
{
    roomdeck::AbortableIo io;
    SilentPeer peer;
    std::chrono::milliseconds waited{};
    std::thread reader([&] { waited = blockedRead(io, peer.fds[0]); });
    // The pause gives the reader time to be inside recv before stop() arrives.
    std::this_thread::sleep_for(100ms);
    io.stop();
    reader.join();
    EXPECT_LT(waited, 5s);
    // A stop is not a deadline, so deadlinePassed() stays false.
    EXPECT_FALSE(io.deadlinePassed());

    SilentPeer later;
    // After stop(), every later attach ends its read at once, even on a fresh socket.
    EXPECT_LT(blockedRead(io, later.fds[0]), 1s);
}

} // namespace
