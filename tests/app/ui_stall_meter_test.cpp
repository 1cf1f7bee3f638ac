// The UI stall meter of the test support, on the real event loop.
#include "ui_stall_meter.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

TEST(UiStallMeter, AHandlerThatHoldsTheThreadShowsAsOneLateTick)
{
    UiStallMeter meter;
    QElapsedTimer elapsed;
    elapsed.start();
    meter.start();
    QTest::qWait(500);
    QTimer::singleShot(0, [] { QThread::msleep(250); });
    QTest::qWait(1000);
    meter.stop();

    EXPECT_GE(meter.longestMs(), 240.0);
    // It ended after the half second before it and its own quarter.
    EXPECT_GE(meter.longestEndedAtMs(), 740.0);
    EXPECT_LE(meter.longestEndedAtMs(), double(elapsed.elapsed()));
    EXPECT_GT(meter.ticks(), 100u);
    EXPECT_DOUBLE_EQ(meter.frozenMs(100), meter.longestMs()); // the only tick that late
    // One tick in more than a hundred was late: the 99th percentile lies below it.
    EXPECT_LT(meter.p99Ms(), meter.longestMs());
}

TEST(UiStallMeter, AStallStillOpenWhenTheMeterStopsIsCounted)
{
    UiStallMeter meter;
    meter.start();
    QTest::qWait(50);
    QThread::msleep(200); // no tick can come before stop()
    meter.stop();
    EXPECT_GE(meter.longestMs(), 190.0);
}
