#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

struct PlayerState;
namespace roomdeck {
class ActivityLog;
}

// What the preparation cycle does to the window around it.
class PreparationHost
{
public:
    virtual ~PreparationHost() = default;
    virtual void lockWindow() = 0;   // "Loading" overlay shown, input refused
    virtual void unlockWindow() = 0; // overlay hidden, input accepted
    virtual void standbyReset() = 0; // the window's part of step 4
    virtual void PlaylistView(int urutan) = 0;
    virtual void Kirim(const QString &siPesan) = 0;
    virtual void stopProgressClock() = 0;
    virtual void showCounters() = 0;
    virtual void pause(int msecs) = 0; // a short blocking wait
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

    // One tick; any failure is logged and the cycle goes on.
    void TimerPreparationTimer();

    // Lock the window and run the counter from `step` (7 after pairing, 99 to reconnect).
    void enter(int step);
    void enterReconnectLoop() { enter(ReconnectStart); }
    // Stop the cycle and unlock the window.
    void unlock();

    QTimer TimerPreparation;

private:
    void tick();
    void finishPairing();

    PlayerState &m_state;
    PreparationHost &m_host;
    roomdeck::ActivityLog &m_log;
};
