#include "progress_model.h"

#include "state/player_state.h"

ProgressModel::ProgressModel(PlayerState &state, QObject *parent) : QObject(parent), m_state(state)
{
    Timer1.setInterval(1000);
}

void ProgressModel::setLength(int seconds)
{
    // A negative length from the player counts as 0, as on the slider: the position
    // must never follow it below the minimum.
    m_length = qMax(0, seconds);
    Q_EMIT changed();
}

void ProgressModel::setPosition(int seconds)
{
    if (seconds < 0)
        return;
    m_position = qMin(seconds, m_length);
    if (!m_state.bpause && m_state.onplay == 0) {
        m_position = 0;
        m_spnDurWmp = 0;
    }
    Q_EMIT changed();
}

void ProgressModel::setSpnDurWmp(int seconds)
{
    m_spnDurWmp = seconds;
    Q_EMIT changed();
}

void ProgressModel::resetToStart()
{
    setPosition(0);
    setSpnDurWmp(0);
}

QString ProgressModel::formatElapsed(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
