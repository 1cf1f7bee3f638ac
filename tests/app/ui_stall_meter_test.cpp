// The UI stall meter of the test support, on the real event loop.
#include "ui_stall_meter.h"

#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

TEST(UiStallMeter, AHandlerThatHoldsTheThreadShowsAsOneLateTick)
{
    UiStallMeter meter;
    meter.start();
    QTest::qWait(500);
    QTimer::singleShot(0, [] { QThread::msleep(250); });
    QTest::qWait(1000);
    meter.stop();

    EXPECT_GE(meter.longestMs(), 240.0);
    EXPECT_GT(meter.ticks(), 100u);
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
