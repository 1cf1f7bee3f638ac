#include "pairing.h"

#include "app/player_context.h"
#include "app/preparation_cycle.h"
#include "battery_gauge.h"
#include "data/call_texts.h"
#include "data/tfmodule.h"
#include "link/command_channel.h"
#include "log/log_failures.h"
#include "room_host.h"
#include "room_status.h"
#include "room_values.h"
#include "standby_screen.h"
#include "state/player_state.h"
#include "widgets/touch_button.h"

#include <QLineEdit>

Pairing::Pairing(PlayerContext &context, StandbyScreen &standby, RoomStatus &status, RoomHost &host)
    : m_context(context), m_standby(standby), m_status(status), m_host(host),
      SpCallAuthen(context.fmodule.AdoAuthen)
{
    connect(m_standby.AdvSmoothButton5, &TouchButton::clicked, this, &Pairing::AdvSmoothButton5Click);
}

void Pairing::AdvSmoothButton5Click()
{
    // The guest is told nothing: a wrong code or an unreachable server just leaves the
    // standby screen as it is, and the steps already done keep their effects.
    try {
        pair();
    } catch (...) {
    }
}

void Pairing::pair()
{
    const QString code = m_standby.edtscan->text();
    if (code == QLatin1String(ExitCode)) {
        m_host.endProgram();
        return;
    }
    lookUpCode(code);
}

void Pairing::lookUpCode(const QString &code)
{
    using namespace roomvalues;
    PlayerState &state = m_context.state;
    {
        m_context.fmodule.ConnectedAuthen();
        CloseAfterUse closer(SpCallAuthen);
        SpCallAuthen.call(calltext::remote_room(code));
        if (!SpCallAuthen.next())
            return;
        m_status.setSys_idroom(toInt(SpCallAuthen.value(QStringLiteral("idroom")), QStringLiteral("idroom")));
        state.Sys_Port = toInt(SpCallAuthen.value(QStringLiteral("port")), QStringLiteral("port"));
        state.Sys_Channel = SpCallAuthen.value(QStringLiteral("channel")).toString();
        state.SYS_IP = SpCallAuthen.value(QStringLiteral("ip_address")).toString();
    }
    m_status.readRoom();
    decide();
}

void Pairing::decide()
{
    PlayerState &state = m_context.state;
    const int status = state.Sys_Status;
    const int players = state.Sys_Players;
    if (status == PlayerState::Active && players == PlayerState::NotActive) {
        // Checked in, but the room's player is not running: not a usable room.
        showStandby();
        state.Sys_Status = PlayerState::NotActive;
    }
    if (players == PlayerState::NotActive)
        return;
    if (status != PlayerState::Active) {
        showStandby();
        return;
    }
    // The window is being prepared or reconnects: the room state is fresh, nothing more.
    if (m_host.isLoadingShown())
        return;

    CommandChannel &channel = m_context.channel;
    channel.Kirim(QStringLiteral("GO#"));
    channel.Kirim(QStringLiteral("26#") + m_host.myip_address());
    m_status.Tmrbattery.start();
    m_standby.hide();
    m_host.enterPreparation(PreparationCycle::PairingStart);
}

void Pairing::logout()
{
    m_context.channel.Kirim(QStringLiteral("GI#"));
    m_context.state.Sys_Status = PlayerState::NotActive;
    FrezeON();
}

void Pairing::FrezeON()
{
    roomdeck::logFailures(m_context.log, QStringLiteral("Freze ON "), [this] {
        if (m_context.state.Sys_Status != PlayerState::NotActive)
            m_standby.hide();
        else
            showStandby();
    });
}

void Pairing::showStandby()
{
    m_standby.show();
    // The battery stays in sight on the standby screen too.
    m_status.Progbattery->raise();
}
