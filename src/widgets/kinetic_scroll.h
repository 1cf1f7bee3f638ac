#pragma once

#include <QtGlobal>
#include <deque>

// The finger physics of a touch list: follows a drag, then lets the content glide on with
// the finger's last speed and slow down by itself. Time comes in from outside (event
// timestamps, a fixed step), so the motion is the same on every run.
class KineticScroll
{
public:
    void press(qreal pos, qint64 msec);
    void move(qreal pos, qint64 msec);
    // Starts the glide with the speed of the last part of the drag; a finger that rested
    // before lifting leaves no glide.
    void release(qint64 msec);
    void stop();

    // Distance the content moves in the next `msec` of the glide, in the finger's
    // direction; the speed decays meanwhile. 0 once the glide has died out.
    qreal step(int msec);

    [[nodiscard]] bool isGliding() const { return m_velocity != 0; }
    [[nodiscard]] qreal velocity() const { return m_velocity; } // pixels per millisecond

private:
    struct Sample
    {
        qreal pos;
        qint64 msec;
    };
    std::deque<Sample> m_samples;
    qreal m_velocity = 0;
};
