/*
 * Turns raw room columns into room state values: whole numbers checked to fit qint32, status codes
 * narrowed to a selection index, and times of day with midnight as the default.
 */
#include "room_values.h"

#include "data/db_error.h"
#include "state/player_state.h"

#include <QDateTime>
#include <limits>

namespace roomvalues {

qint32 toInt(const QVariant &value, const QString &column)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A text such as "abc", or a number past qint32 such as 3000000000, throws.
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        throw DbError(
            QStringLiteral("'%1' is not a valid integer value for %2").arg(value.toString(), column));
    return static_cast<qint32>(number);
}

int selectionIndex(qint32 value)
{
    return value == PlayerState::NotActive || value == PlayerState::Active ? value : PlayerState::NoSelection;
}

QTime timeOfDay(const QVariant &value)
{
    QTime time;
    if (value.typeId() == QMetaType::QTime)
        time = value.toTime();
    else if (!value.isNull())
        time = value.toDateTime().time();
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace roomvalues
