#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// How late a 10 ms timer on the UI thread fires: the longest time the thread was held
// up by something other than its event loop.
class UiStallMeter
{
public:
    UiStallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart() - 10); });
        m_clock.start();
        m_timer.start();
    }

    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
