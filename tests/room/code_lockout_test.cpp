// Refusing codes after runs of unknown ones, on a clock the test moves.
#include "room/code_lockout.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeLockout, EachRunOfMissesLocksTwiceAsLongUpToFiveMinutes)
{
    qint64 now = 1000;
    CodeLockout lockout([&now] { return now; });
    const qint64 waits[] = {30000, 60000, 120000, 240000, 300000, 300000};
    for (const qint64 wait : waits) {
        SCOPED_TRACE(wait);
        for (int i = 1; i < CodeLockout::MissesAllowed; ++i) {
            lockout.miss();
            EXPECT_EQ(lockout.msLeft(), 0) << "miss " << i;
        }
        lockout.miss();
        EXPECT_EQ(lockout.msLeft(), wait);
        now += wait - 1;
        EXPECT_EQ(lockout.msLeft(), 1);
        now += 1;
        EXPECT_EQ(lockout.msLeft(), 0);
    }
}

TEST(CodeLockout, AKnownCodeStartsTheCountAndTheWaitsOver)
{
    qint64 now = 0;
    CodeLockout lockout([&now] { return now; });
    for (int i = 0; i < CodeLockout::MissesAllowed; ++i)
        lockout.miss();
    now += CodeLockout::FirstWaitMs;
    for (int i = 1; i < CodeLockout::MissesAllowed; ++i)
        lockout.miss();
    lockout.hit();
    // Four misses before the known code do not count towards the next run ...
    lockout.miss();
    EXPECT_EQ(lockout.msLeft(), 0);
    for (int i = 1; i < CodeLockout::MissesAllowed; ++i)
        lockout.miss();
    // ... and the wait is back to the first one.
    EXPECT_EQ(lockout.msLeft(), CodeLockout::FirstWaitMs);
}

} // namespace
