// The glide after a flick, with time given by the test: speed read from the end of the
// drag, a resting finger throws nothing, and every glide dies out by itself.
#include "widgets/kinetic_scroll.h"

#include <gtest/gtest.h>

namespace {

qreal glideDistance(KineticScroll &scroll, int *steps)
{
    qreal total = 0;
    *steps = 0;
    while (scroll.isGliding() && *steps < 10000) {
        total += scroll.step(16);
        ++*steps;
    }
    return total;
}

TEST(KineticScroll, GlideFollowsTheEndOfTheDragAndDiesOut)
{
    KineticScroll scroll;
    // Slow at first, then 2 px/ms upwards for the last 100 ms.
    scroll.press(1000, 0);
    scroll.move(990, 200);
    for (int t = 210; t <= 300; t += 10)
        scroll.move(990 - 2 * (t - 200), t);
    scroll.release(305);
    ASSERT_TRUE(scroll.isGliding());
    EXPECT_NEAR(scroll.velocity(), -2.0, 0.05);

    int steps = 0;
    const qreal distance = glideDistance(scroll, &steps);
    EXPECT_LT(steps, 10000) << "the glide must end";
    // v0 * time constant, minus the tail cut off at the slowest speed.
    EXPECT_NEAR(distance, -2.0 * 325, 40);
    EXPECT_EQ(scroll.step(16), 0);
}

TEST(KineticScroll, NoGlideAfterARestOrATap)
{
    KineticScroll rested;
    rested.press(500, 0);
    rested.move(300, 100);
    rested.release(400); // held still for 300 ms before lifting
    EXPECT_FALSE(rested.isGliding());

    KineticScroll tapped;
    tapped.press(500, 0);
    tapped.release(50);
    EXPECT_FALSE(tapped.isGliding());

    KineticScroll sameTime; // events with one timestamp must not divide by zero
    sameTime.press(500, 7);
    sameTime.move(400, 7);
    sameTime.release(7);
    EXPECT_FALSE(sameTime.isGliding());
}

TEST(KineticScroll, WildFlickIsCapped)
{
    KineticScroll scroll;
    scroll.press(0, 0);
    scroll.move(5000, 10);
    scroll.release(10);
    EXPECT_LE(scroll.velocity(), 6.0);
    EXPECT_GT(scroll.velocity(), 0);
}

} // namespace
