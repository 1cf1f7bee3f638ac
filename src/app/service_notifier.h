#pragma once

#include <QObject>
#include <QTimer>

// Tells a service manager (systemd) that the program is up and that its UI thread is
// alive: READY=1 once, then WATCHDOG=1 from a timer on the UI thread, so a tablet whose
// UI thread stands still stops feeding the watchdog and is restarted. Inactive when the
// program was not started as a notifying service (no NOTIFY_SOCKET).
//
// The program runs as a child of its kiosk compositor, so the manager's watchdog
// settings name another process; the notifier feeds it all the same, and the unit
// accepts messages from any of its processes.
class ServiceNotifier : public QObject
{
    Q_OBJECT

public:
    // Used when the manager names no watchdog period.
    static constexpr int DefaultIntervalMs = 5000;

    explicit ServiceNotifier(QObject *parent = nullptr);

    bool active() const { return m_active; }
    // A third of the watchdog period the manager names, or the default.
    int intervalMs() const { return m_timer.interval(); }

    // READY=1, and the watchdog feeding starts.
    void ready();

private:
    void feed();

    bool m_active = false;
    QTimer m_timer;
};
