#pragma once

#include <QString>
#include <QTime>

// The room's duration display of the skin (skinpath::RoomDuration).
namespace durationtext {

// Three two-digit groups M div 60 : M mod 60 : N mod 60 (wider when the hours need it).
QString format(qint64 minutes, qint64 seconds);

// Time left of the room's session: the session began at `jam` (time of day) and was
// booked for `durasiMinutes`; `now` is the time of day. A `now` before `jam` means the
// session began the day before. Nothing left, or no booking, reads "00:00:00".
QString remaining(QTime jam, qint32 durasiMinutes, QTime now);

} // namespace durationtext
