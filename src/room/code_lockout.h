#pragma once

#include <QtGlobal>
#include <functional>

// Keeps pairing codes from being found by trying: after MissesAllowed unknown codes in a
// row the keypad refuses codes for a while, 30 s at first, twice as long after each
// further run of misses, at most 5 minutes. A known code starts it all over.
class CodeLockout
{
public:
    static constexpr int MissesAllowed = 5;
    static constexpr qint64 FirstWaitMs = 30000;
    static constexpr qint64 LongestWaitMs = 300000;

    // `now` gives a monotonic time in milliseconds.
    explicit CodeLockout(std::function<qint64()> now = {});
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    void miss();
    void hit();
    // How long codes are still refused; 0 when they are taken.
    qint64 msLeft() const;

private:
    std::function<qint64()> m_now;
    int m_misses = 0;
    qint64 m_nextWaitMs = FirstWaitMs;
    qint64 m_lockedUntil = 0;
};
