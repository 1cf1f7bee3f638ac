#pragma once

#include <QSignalSpy>

// Waits until `spy` holds at least `count` emissions. A spy records at once, also from
// another thread, so an emission that came before the wait began still counts.
inline bool waitForSignals(QSignalSpy &spy, int count = 1, int timeoutMs = 20000)
{
    while (spy.count() < count)
        if (!spy.wait(timeoutMs))
            return spy.count() >= count;
    return true;
}
