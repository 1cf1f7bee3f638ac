#pragma once

#include "async/busy_flag.h"

#include <QObject>
#include <QTime>
#include <QTimer>
#include <functional>
#include <qcoro/qcorotask.h>

class BatteryGauge;
class QWidget;
class RoomHost;
class StandbyScreen;
struct PlayerContext;

// Keeps the paired tablet's view of its room current: the room's status read again
// whenever the room id changes, and the one-second status timer (network watch,
// operator-call indication, battery gauge).
class RoomStatus : public QObject
{
    Q_OBJECT

public:
    // The gauge goes onto `skinArea`, at the top right of the window.
    RoomStatus(PlayerContext &context, StandbyScreen &standby, RoomHost &host, QWidget *skinArea);

    // Sets `Sys_idroom`; a real change runs the room-id refresh at once.
    QCoro::Task<> setSys_idroom(qint32 id);
    // The room-id refresh; a failure becomes a log line.
    QCoro::Task<> Sys_idroomChange();
    // Reads the room's status ("CekRoom_id(") into the room state, the user label and
    // the duration display. Throws on a database failure; fields already read keep
    // their new values.
    QCoro::Task<> readRoom();

    // One tick of `Tmrbattery`; a failure becomes a log line and the next tick runs.
    void TmrbatteryTimer();

    // While paired the room is read again this often (ticks), so that an extension, a
    // new guest name or a check-out shows on the tablet.
    static constexpr int RereadTicks = 30;

    // The time of day the duration display counts from.
    void setClock(std::function<QTime()> clock) { m_clock = std::move(clock); }

    QTimer Tmrbattery;
    BatteryGauge *Progbattery;

private:
    void tick();
    void watchNetwork();
    void countOperatorCall();
    void showBattery();
    void showDuration();
    void countToReread();
    QCoro::Task<> reread();

    PlayerContext &m_context;
    StandbyScreen &m_standby;
    RoomHost &m_host;
    std::function<QTime()> m_clock = [] { return QTime::currentTime(); };
    int m_ticksSinceRead = 0;
    roomdeck::BusyFlag m_rereading;
};
