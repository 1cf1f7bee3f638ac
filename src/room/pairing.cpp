#include "pairing.h"

#include "app/player_context.h"
#include "app/preparation_cycle.h"
#include "battery_gauge.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "link/command_channel.h"
#include "log/log_failures.h"
#include "log/task_failures.h"
#include "room_host.h"
#include "room_status.h"
#include "room_values.h"
#include "standby_screen.h"
#include "state/player_state.h"
#include "widgets/busy_look.h"
#include "widgets/touch_button.h"

#include <QLineEdit>

Pairing::Pairing(PlayerContext &context, StandbyScreen &standby, RoomStatus &status, RoomHost &host)
    : m_context(context), m_standby(standby), m_status(status), m_host(host)
{
    connect(m_standby.AdvSmoothButton5, &TouchButton::clicked, this, [this] { AdvSmoothButton5Click(); });
}

QCoro::Task<> Pairing::AdvSmoothButton5Click()
{
    const auto busy = m_pairing.tryStart();
    if (!busy)
        co_return;
    showBusy(m_standby.AdvSmoothButton5, true);
    // A failure tells the guest nothing, only the log: an unreachable server just leaves
    // the standby screen as it is, and the steps already done keep their effects.
    co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("AdvSmoothButton5Click "), pair());
    showBusy(m_standby.AdvSmoothButton5, false);
}

QCoro::Task<> Pairing::pair()
{
    const QString code = m_standby.edtscan->text();
    if (code == QLatin1String(ExitCode)) {
        m_host.endProgram();
        co_return;
    }
    if (m_lockout.msLeft() > 0) {
        sayLockedOut();
        co_return;
    }
    co_await lookUpCode(code);
}

QCoro::Task<> Pairing::lookUpCode(QString code)
{
    using namespace roomvalues;
    PlayerState &state = m_context.state;
    DbResult found = co_await m_context.authen.call(calltext::remote_room(code));
    if (!found.next()) {
        m_lockout.miss();
        if (m_lockout.msLeft() > 0)
            sayLockedOut();
        else
            m_standby.showNoticeUntilKey(QStringLiteral("Kode tidak dikenal, periksa kode kamar Anda."));
        co_return;
    }
    m_lockout.hit();
    const qint32 idroom = toInt(found.value(QStringLiteral("idroom")), QStringLiteral("idroom"));
    co_await m_status.setSys_idroom(idroom);
    state.Sys_Port = toInt(found.value(QStringLiteral("port")), QStringLiteral("port"));
    state.Sys_Channel = found.value(QStringLiteral("channel")).toString();
    state.SYS_IP = found.value(QStringLiteral("ip_address")).toString();
    co_await m_status.readRoom();
    co_await decide();
}

QCoro::Task<> Pairing::decide()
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
        co_return;
    if (status != PlayerState::Active) {
        showStandby();
        co_return;
    }
    // The window is being prepared or reconnects: the room state is fresh, nothing more.
    if (m_host.isLoadingShown())
        co_return;

    CommandChannel &channel = m_context.channel;
    co_await channel.Kirim(QStringLiteral("GO#"));
    co_await channel.Kirim(QStringLiteral("26#") + m_host.myip_address());
    m_status.Tmrbattery.start();
    m_standby.hide();
    m_host.enterPreparation(PreparationCycle::PairingStart);
}

QCoro::Task<> Pairing::logout()
{
    co_await m_context.channel.Kirim(QStringLiteral("GI#"));
    m_context.state.Sys_Status = PlayerState::NotActive;
    // Nothing of this guest is left for the next one to pair with.
    m_standby.edtscan->clear();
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

void Pairing::sayLockedOut()
{
    const qint64 left = m_lockout.msLeft();
    const qint64 seconds = (left + 999) / 1000;
    m_standby.showNotice(QStringLiteral("Terlalu banyak kode salah. Coba lagi dalam %1 detik.").arg(seconds),
                         int(left));
}

void Pairing::showStandby()
{
    m_standby.show();
    // The battery stays in sight on the standby screen too.
    m_status.Progbattery->raise();
}
