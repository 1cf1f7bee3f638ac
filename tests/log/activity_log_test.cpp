/*
 * Tests ActivityLog through its public calls. A new log holds only the "MemLog" header line. Each
 * AddLogLine appends "*hh:mm:ss =>" followed directly by the tag and then the message. Two threads
 * writing at once keep every line whole and in each thread's own order. A clock that throws leaves
 * the log unchanged and does not throw out of AddLogLine. Each test passes in its own clock, so
 * the timestamp is fixed and lines can be compared exactly.
 */
#include "log/activity_log.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using roomdeck::ActivityLog;

namespace {

// Captures the three values by copy, so the returned clock stays valid after this call and gives
// the same time on every call.
ActivityLog::Clock fixedClock(int h, int m, int s)
{
    return [=] { return QTime(h, m, s); };
}

} // namespace

TEST(ActivityLog, StartsWithTheMemLogLine)
{
    ActivityLog log;
    EXPECT_EQ(log.MemLog(), QStringList{"MemLog"});
}

TEST(ActivityLog, LineIsStarTimeArrowTagMessageWithNothingBetween)
{
    struct Case
    {
        QTime time;
        QString tag;
        QString message;
        QString expected;
    };
    // The tag brings its own trailing blank. An empty message adds nothing, so "Form Create" gives
    // "*09:05:07 =>Form Create" with no trailing space. The hours are zero-padded, as 9:05:07
    // shows.
    const Case cases[] = {
        {QTime(14, 3, 22), "Kirim ", "Connection Closed Gracefully.",
         "*14:03:22 =>Kirim Connection Closed Gracefully."},
        {QTime(9, 5, 7), "Form Create", "", "*09:05:07 =>Form Create"},
        {QTime(23, 59, 59), "FSCommand ", "Index out of range", "*23:59:59 =>FSCommand Index out of range"},
        {QTime(0, 0, 0), "Timer Battery ", "Gerät fehlt – 电池",
         "*00:00:00 =>Timer Battery Gerät fehlt – 电池"},
    };
    for (const Case &c : cases) {
        // A fresh log for each case, so index 1 is always this case's line after the header.
        ActivityLog log([&] { return c.time; });
        log.AddLogLine(c.tag, c.message);
        const QStringList lines = log.MemLog();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(1), c.expected);
    }
}

TEST(ActivityLog, TwoThreadsLoggingAtOnceLoseAndMangleNothing)
{
    ActivityLog log(fixedClock(12, 0, 0));
    constexpr int perThread = 20000;
    auto writer = [&](const QString &tag) {
        for (int i = 0; i < perThread; ++i)
            log.AddLogLine(tag, QString::number(i));
    };
    std::thread worker(writer, QStringLiteral("WMEExecSQLC "));
    writer(QStringLiteral("Timer1Timer "));
    worker.join();

    const QStringList lines = log.MemLog();
    // One header line plus 2 × 20000 written lines gives 40001.
    ASSERT_EQ(lines.size(), 1 + 2 * perThread);
    EXPECT_EQ(lines.first(), "MemLog");
    // Each thread's lines arrive whole and in the order that thread wrote them.
    int next[2] = {0, 0};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        // A line that does not start with the worker tag is counted as the UI thread's line. The
        // next assert then rejects any mangled line that matches neither prefix.
        const int who = l.startsWith("*12:00:00 =>WMEExecSQLC ") ? 0 : 1;
        const QString prefix = who == 0 ? "*12:00:00 =>WMEExecSQLC " : "*12:00:00 =>Timer1Timer ";
        ASSERT_TRUE(l.startsWith(prefix)) << l.toStdString();
        // next[who] counts this thread's lines seen so far, so the suffixes must run 0, 1, 2… with
        // no gap, repeat or reordering.
        ASSERT_EQ(l.mid(prefix.size()), QString::number(next[who])) << l.toStdString();
        ++next[who];
    }
}

TEST(ActivityLog, AThrowingClockDoesNotReachTheCaller)
{
    // The header being the only line shows that a failed time lookup adds no line at all.
    ActivityLog log([]() -> QTime { throw std::runtime_error("clock gone"); });
    EXPECT_NO_THROW(log.AddLogLine("Kirim ", "x"));
    EXPECT_EQ(log.MemLog(), QStringList{"MemLog"});
}
