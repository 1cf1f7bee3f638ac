/*
 * Tests logFailures, which runs a body and reports whether it finished. If the body throws,
 * logFailures adds exactly one line with the given tag and returns false. If it returns normally,
 * it adds nothing and returns true. roomdeck::Failure and standard exceptions contribute their
 * message text, and any other thrown value is logged as "unknown failure".
 */
#include "log/log_failures.h"

#include <gtest/gtest.h>

using roomdeck::ActivityLog;

TEST(LogFailures, AFailureBecomesOneLineWithTheHandlersTag)
{
    struct Case
    {
        const char *what;
        std::function<void()> body;
        QString expected;
    };
    // throw 42 carries no text, so its line ends in the fixed "unknown failure".
    const Case cases[] = {
        {"project failure", [] { throw roomdeck::Failure("Connection Closed Gracefully."); },
         "*14:03:22 =>Kirim Connection Closed Gracefully."},
        {"standard exception", [] { throw std::out_of_range("List index out of bounds (0)"); },
         "*14:03:22 =>Kirim List index out of bounds (0)"},
        {"non-ASCII message", [] { throw roomdeck::Failure("Kamar “Ü”"); }, "*14:03:22 =>Kirim Kamar “Ü”"},
        {"anything else thrown", [] { throw 42; }, "*14:03:22 =>Kirim unknown failure"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ActivityLog log([] { return QTime(14, 3, 22); });
        EXPECT_FALSE(roomdeck::logFailures(log, "Kirim ", c.body));
        EXPECT_EQ(log.MemLog(), (QStringList{"MemLog", c.expected}));
    }
}

TEST(LogFailures, AFailureEndsTheBodyWhereItHappenedAndSuccessLogsNothing)
{
    ActivityLog log;
    int steps = 0;
    // The second ++steps comes after the throw. steps staying at 1 shows the body ends at the
    // throw and is not resumed.
    EXPECT_FALSE(roomdeck::logFailures(log, "FSCommand ", [&] {
        ++steps;
        throw roomdeck::Failure("stop");
        ++steps;
    }));
    EXPECT_EQ(steps, 1);

    EXPECT_TRUE(roomdeck::logFailures(log, "FSCommand ", [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    // The header plus the one failure line: the successful call logged nothing.
    EXPECT_EQ(log.MemLog().size(), 2);
}
