// The loading window's marquee: each step moves the marks on, and they come round again.
#include "widgets/marquee_bar.h"

#include <gtest/gtest.h>

namespace {

TEST(MarqueeBar, MarksTravelAcrossAndComeRoundAgain)
{
    MarqueeBar bar;
    bar.resize(400, 20);
    bar.step();
    const int start = bar.offset();
    bar.step();
    EXPECT_GT(bar.offset(), start);

    // Within one lap the marks leave past the right edge and re-enter from the left.
    bool wrapped = false;
    int previous = bar.offset();
    for (int i = 0; i < 1000 && !wrapped; ++i) {
        bar.step();
        wrapped = bar.offset() < previous;
        if (!wrapped)
            previous = bar.offset();
    }
    ASSERT_TRUE(wrapped);
    EXPECT_GT(previous, 400 - bar.groupWidth()) << "the marks reached the right edge first";
    EXPECT_LE(bar.offset() + bar.groupWidth(), 0) << "and re-enter from beyond the left edge";
}

TEST(MarqueeBar, StartsAndStops)
{
    MarqueeBar bar;
    EXPECT_FALSE(bar.isRunning());
    bar.start();
    EXPECT_TRUE(bar.isRunning());
    bar.stop();
    EXPECT_FALSE(bar.isRunning());
}

} // namespace
