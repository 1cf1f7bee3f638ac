#include "widgets/kinetic_scroll.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 SampleWindowMs = 100; // speed is read from the last 100 ms of the drag
constexpr qint64 RestMs = 80;          // a finger held this long before lifting throws nothing
constexpr qreal MaxVelocity = 6.0;     // px/ms: a wild flick still stays readable
constexpr qreal MinVelocity = 0.02;    // px/ms: below this the glide is over
constexpr qreal DecayMs = 325.0;       // time constant of the slow-down

} // namespace

void KineticScroll::press(qreal pos, qint64 msec)
{
    m_velocity = 0;
    m_samples.clear();
    m_samples.push_back({pos, msec});
}

void KineticScroll::move(qreal pos, qint64 msec)
{
    m_samples.push_back({pos, msec});
    while (m_samples.size() > 2 && msec - m_samples.front().msec > SampleWindowMs)
        m_samples.pop_front();
}

void KineticScroll::release(qint64 msec)
{
    m_velocity = 0;
    if (m_samples.size() < 2)
        return;
    const Sample &first = m_samples.front();
    const Sample &last = m_samples.back();
    m_samples.clear();
    if (msec - last.msec > RestMs || last.msec <= first.msec)
        return;
    const qreal v = (last.pos - first.pos) / qreal(last.msec - first.msec);
    m_velocity = std::clamp(v, -MaxVelocity, MaxVelocity);
    if (std::abs(m_velocity) < MinVelocity)
        m_velocity = 0;
}

void KineticScroll::stop()
{
    m_velocity = 0;
    m_samples.clear();
}

qreal KineticScroll::step(int msec)
{
    if (m_velocity == 0 || msec <= 0)
        return 0;
    const qreal distance = m_velocity * msec;
    m_velocity *= std::exp(-msec / DecayMs);
    if (std::abs(m_velocity) < MinVelocity)
        m_velocity = 0;
    return distance;
}
