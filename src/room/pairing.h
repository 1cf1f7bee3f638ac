#pragma once

#include "async/busy_flag.h"
#include "code_lockout.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

class RoomHost;
class RoomStatus;
class StandbyScreen;
struct PlayerContext;

// Pairing the tablet with its room from the code typed on the standby screen, and the
// way back to the standby screen at logout.
class Pairing : public QObject
{
    Q_OBJECT

public:
    // Typed as it stands, this code ends the program instead of pairing.
    static constexpr const char *ExitCode = "583172";

    Pairing(PlayerContext &context, StandbyScreen &standby, RoomStatus &status, RoomHost &host);

    // START: look the code up, read the room and, for an active room with an active
    // player, hand over to the preparation cycle. Any failure ends it silently. While
    // it waits, START is dimmed and a further press pairs nothing. An unknown code is
    // said on the standby screen until the next key.
    QCoro::Task<> AdvSmoothButton5Click();
    // The skin's "logout": the player is told goodbye and the standby screen returns.
    // Failures are the dispatcher's to handle.
    QCoro::Task<> logout();
    // Shows the standby screen unless the room is active.
    void FrezeON();

    CodeLockout &lockout() { return m_lockout; }

private:
    QCoro::Task<> pair();
    QCoro::Task<> lookUpCode(QString code);
    QCoro::Task<> decide();
    void showStandby();
    void sayLockedOut();

    PlayerContext &m_context;
    StandbyScreen &m_standby;
    RoomStatus &m_status;
    RoomHost &m_host;
    roomdeck::BusyFlag m_pairing;
    CodeLockout m_lockout;
};
