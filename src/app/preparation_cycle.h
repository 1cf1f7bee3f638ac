#pragma once

#include "async/busy_flag.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

struct PlayerState;
namespace roomdeck {
class ActivityLog;
}

// What the preparation cycle does to the window around it.
class PreparationHost
{
public:
    virtual ~PreparationHost() = default;
    virtual void lockWindow() = 0;            // "Loading" overlay shown, input refused
    virtual void unlockWindow() = 0;          // overlay hidden, input accepted
    virtual QCoro::Task<> standbyReset() = 0; // the window's part of step 4
    virtual QCoro::Task<> PlaylistView(int urutan) = 0;
    virtual QCoro::Task<> Kirim(QString siPesan) = 0;
    virtual void stopProgressClock() = 0;
    virtual void showCounters() = 0;
    virtual QCoro::Task<> pause(int msecs) = 0; // a short fixed wait between two steps
};

// The one-second preparation cycle: the standby reset shortly after start, the finish
// of a pairing, and the reconnection loop that keeps the window locked and probes the
// player until the link works again.
class PreparationCycle : public QObject
{
    Q_OBJECT

public:
    enum Step {
        StandbyReset = 4,
        PairingStart = 7,
        PairingFinish = 10,
        ReconnectStart = 99,
        ReconnectProbe = 103,
        ReconnectEnd = 105,
    };

    PreparationCycle(PlayerState &state, PreparationHost &host, roomdeck::ActivityLog &log);

    // One tick; any failure is logged and the cycle goes on. A tick that comes while
    // the last one still waits is skipped, as it would be behind a busy window.
    QCoro::Task<> TimerPreparationTimer();
    bool tickPending() const { return m_ticking.busy(); }

    // Lock the window and run the counter from `step` (7 after pairing, 99 to reconnect).
    void enter(int step);
    void enterReconnectLoop() { enter(ReconnectStart); }
    // Stop the cycle and unlock the window.
    void unlock();

    QTimer TimerPreparation;

private:
    QCoro::Task<> tick();
    QCoro::Task<> finishPairing();

    PlayerState &m_state;
    PreparationHost &m_host;
    roomdeck::ActivityLog &m_log;
    roomdeck::BusyFlag m_ticking;
};
