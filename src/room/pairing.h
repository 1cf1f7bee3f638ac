#pragma once

#include "data/db_query.h"

#include <QObject>
#include <QString>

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
    // player, hand over to the preparation cycle. Any failure ends it silently.
    void AdvSmoothButton5Click();
    // The skin's "logout": the player is told goodbye and the standby screen returns.
    // Failures are the dispatcher's to handle.
    void logout();
    // Shows the standby screen unless the room is active.
    void FrezeON();

private:
    void pair();
    void lookUpCode(const QString &code);
    void decide();
    void showStandby();

    PlayerContext &m_context;
    StandbyScreen &m_standby;
    RoomStatus &m_status;
    RoomHost &m_host;
    DbQuery SpCallAuthen;
};
