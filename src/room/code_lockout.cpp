/*
 * Counts misses in a row; every fifth one sets a deadline from the current wait, then doubles that
 * wait up to the cap. A hit resets the count and the wait.
 */
#include "code_lockout.h"

#include <QDeadlineTimer>
#include <algorithm>

CodeLockout::CodeLockout(std::function<qint64()> now) : m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return QDeadlineTimer::current().deadline(); };
}

void CodeLockout::miss()
{
    if (++m_misses < MissesAllowed)
        return;
    m_misses = 0;
    m_lockedUntil = m_now() + m_nextWaitMs;
    // The waits run 30, 60, 120 and 240 s, then 300 s from then on.
    m_nextWaitMs = std::min(m_nextWaitMs * 2, LongestWaitMs);
}

void CodeLockout::hit()
{
    m_misses = 0;
    m_nextWaitMs = FirstWaitMs;
}

qint64 CodeLockout::msLeft() const
{
    return std::max<qint64>(0, m_lockedUntil - m_now());
}
