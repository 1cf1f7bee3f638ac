#pragma once

#include <QString>
#include <QTime>
#include <QVariant>

// Reading the room's columns into the room state.
namespace roomvalues {

// A whole number column; NULL reads 0. Anything else throws DbError naming the column.
qint32 toInt(const QVariant &value, const QString &column);

// "NOT ACTIVE" (0) and "ACTIVE" (1) select their entry; any other value selects none (-1).
int selectionIndex(qint32 value);

// The time of day of a date-and-time (or time) column; NULL reads midnight.
QTime timeOfDay(const QVariant &value);

} // namespace roomvalues
