/*
 * Sends READY=1 and periodic WATCHDOG=1 through sd_notify, but only when NOTIFY_SOCKET is set.
 */
#include "service_notifier.h"

#include <QtGlobal>
#include <algorithm>
#include <systemd/sd-daemon.h>

ServiceNotifier::ServiceNotifier(QObject *parent) : QObject(parent)
{
    m_active = !qEnvironmentVariableIsEmpty("NOTIFY_SOCKET");
    bool ok = false;
    const qint64 periodUs = qEnvironmentVariable("WATCHDOG_USEC").toLongLong(&ok);
    // With WATCHDOG_USEC=30000000 the third is 10000 ms, which is clamped to 5000. With 150000 it
    // is 50 ms, which is raised to 100.
    const qint64 interval = ok && periodUs > 0 ? periodUs / 1000 / 3 : DefaultIntervalMs;
    m_timer.setInterval(int(std::clamp<qint64>(interval, 100, DefaultIntervalMs)));
    connect(&m_timer, &QTimer::timeout, this, &ServiceNotifier::feed);
}

void ServiceNotifier::ready()
{
    if (!m_active)
        return;
    sd_notify(0, "READY=1");
    feed();
    m_timer.start();
}

void ServiceNotifier::feed()
{
    sd_notify(0, "WATCHDOG=1");
}
