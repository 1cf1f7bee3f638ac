/*
 * Turns a session start, a booked length and the current time of day into the hh:mm:ss left,
 * wrapping past midnight.
 */
#include "duration_text.h"

#include <QtGlobal>

namespace durationtext {

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

qint64 secondsOfDay(QTime time)
{
    // A missing time counts as midnight, as an empty time value always has.
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

QString format(qint64 minutes, qint64 seconds)
{
    return twoDigits(minutes / 60) + QLatin1Char(':') + twoDigits(minutes % 60) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

QString remaining(QTime jam, qint32 durasiMinutes, QTime now)
{
    const qint64 start = secondsOfDay(jam);
    qint64 current = secondsOfDay(now);
    // Example: a start at 23:30 (84600 s) and now at 00:10 give 600 + 86400 = 87000, so 40 minutes
    // have passed.
    if (current < start)
        current += SecondsPerDay;
    const qint64 end = start + qint64(durasiMinutes) * 60;
    const qint64 left = qMax<qint64>(0, end - current);
    // Example: 3725 s left gives minutes 62 and reads "01:02:05".
    return format(left / 60, left);
}

} // namespace durationtext
