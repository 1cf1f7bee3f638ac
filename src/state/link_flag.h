#pragma once

#include <QtGlobal>
#include <chrono>

// The link-usable flag `perintahSucces`: 1 while the player link is taken to work, 0
// once it failed. It remembers when it last became 0, because a connection made before
// that moment must not mark the link usable again over the failure (its answer arrives
// later than the failure was recorded).
class LinkFlag
{
public:
    using Clock = std::chrono::steady_clock;

    LinkFlag(qint32 value = 0) : m_value(value) {}
    LinkFlag &operator=(qint32 value)
    {
        m_value = value;
        if (value == 0)
            m_failedAt = Clock::now();
        return *this;
    }
    operator qint32() const { return m_value; }

    // A connection to the player was made at `connectedAt`: the link is usable from then.
    void connectionMade(Clock::time_point connectedAt)
    {
        if (connectedAt > m_failedAt)
            m_value = 1;
    }

private:
    qint32 m_value;
    Clock::time_point m_failedAt{};
};
