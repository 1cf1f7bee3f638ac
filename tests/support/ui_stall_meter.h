#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

// How late the UI thread serves a 10 ms timer. Started on the UI thread, it records each
// tick's lateness (the interval since the previous tick less 10 ms): a handler that holds
// the thread for N ms shows as one tick about N ms late. stop() also counts the interval
// still open, so a stall that lasts until the end is not lost.
class UiStallMeter
{
public:
    static constexpr int IntervalMs = 10;

    UiStallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(IntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { record(); });
    }

    void start()
    {
        m_lateMs.clear();
        m_longestEnd = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    void stop()
    {
        if (!m_timer.isActive())
            return;
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        const double open = double(now - m_last) / 1e6;
        if (open > IntervalMs)
            add(open - IntervalMs, now);
    }

    std::size_t ticks() const { return m_lateMs.size(); }

    double longestMs() const { return m_lateMs.empty() ? 0 : m_longestMs; }

    // Nearest rank.
    double percentileMs(double p) const
    {
        if (m_lateMs.empty())
            return 0;
        std::vector<double> sorted = m_lateMs;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = std::max<std::size_t>(1, std::size_t(std::ceil(p * double(sorted.size()))));
        return sorted[std::min(rank, sorted.size()) - 1];
    }

    double p99Ms() const { return percentileMs(0.99); }

    // The lateness of every tick later than `thresholdMs`, added up: the time frozen in all.
    double frozenMs(double thresholdMs = 100) const
    {
        double sum = 0;
        for (const double late : m_lateMs)
            if (late > thresholdMs)
                sum += late;
        return sum;
    }

    // When the longest stall ended, in ms since start(): to tell what the thread was doing.
    double longestEndedAtMs() const { return double(m_longestEnd) / 1e6; }

private:
    void record()
    {
        const qint64 now = m_clock.nsecsElapsed();
        add(double(now - m_last) / 1e6 - IntervalMs, now);
        m_last = now;
    }

    void add(double lateMs, qint64 now)
    {
        if (m_lateMs.empty() || lateMs > m_longestMs) {
            m_longestMs = lateMs;
            m_longestEnd = now;
        }
        m_lateMs.push_back(lateMs);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longestMs = 0;
    qint64 m_longestEnd = 0;
    std::vector<double> m_lateMs;
};
