/*
 * Checks the remaining-time text against a table of booking start, length in minutes and current
 * time, then checks how format groups its inputs into hours, minutes and seconds.
 */
#include "room/duration_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DurationText, ShowsTheTimeLeftOfTheBookedSession)
{
    struct Case
    {
        const char *name;
        QTime jam;
        qint32 durasi;
        QTime now;
        const char *text;
    };
    // A current time before the start counts as the next day: 23:30 plus 120 minutes ends at
    // 01:30, leaving 75 minutes at 00:15, so the text is 01:15:00; 19:00 read at 18:00 is 23 hours
    // in, past 60 minutes, so the text is zero.
    const Case cases[] = {
        {"half an hour in", QTime(19, 0), 120, QTime(19, 30), "01:30:00"},
        {"seconds count", QTime(19, 0), 60, QTime(19, 0, 1), "00:59:59"},
        {"at the start", QTime(19, 0), 90, QTime(19, 0), "01:30:00"},
        {"at the end", QTime(19, 0), 120, QTime(21, 0), "00:00:00"},
        {"past the end", QTime(19, 0), 120, QTime(23, 15), "00:00:00"},
        {"over midnight", QTime(23, 30), 120, QTime(0, 15), "01:15:00"},
        {"began yesterday, long over", QTime(19, 0), 60, QTime(18, 0), "00:00:00"},
        {"nothing booked", QTime(19, 0), 0, QTime(19, 0), "00:00:00"},
        {"a negative booking", QTime(19, 0), -30, QTime(19, 0), "00:00:00"},
        {"no start time counts from midnight", QTime(), 60, QTime(0, 20), "00:40:00"},
        {"hours wider than two digits", QTime(0, 0), 6000, QTime(0, 0), "100:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(durationtext::remaining(c.jam, c.durasi, c.now), QLatin1String(c.text)) << c.name;
}

TEST(DurationText, GroupsMinutesAndSecondsAsHoursMinutesSeconds)
{
    // 7505 seconds is 2 h 5 min 5 s, and its whole minutes make 125.
    EXPECT_EQ(durationtext::format(125, 7505), QStringLiteral("02:05:05"));
    EXPECT_EQ(durationtext::format(0, 59), QStringLiteral("00:00:59"));
}

} // namespace
