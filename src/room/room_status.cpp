/*
 * Keeps the paired tablet's room state current from the songs database and drives the one-second
 * status tick. readRoom fills PlayerState, the user label and the duration display; setSys_idroom
 * runs it only on a real id change. Pairing starts Tmrbattery once a room is paired, and each tick
 * then updates the counters, network watch, operator-call indication, battery gauge and duration
 * in turn. Every RereadTicks ticks while paired, the room is read again, and a room that is no
 * longer active sends the window back to standby.
 */
#include "room_status.h"

#include "app/platform.h"
#include "app/player_context.h"
#include "app/preparation_cycle.h"
#include "battery_gauge.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "duration_text.h"
#include "link/progress_model.h"
#include "log/log_failures.h"
#include "log/task_failures.h"
#include "room_host.h"
#include "room_values.h"
#include "skin/skin_contract.h"
#include "skin/skin_host.h"
#include "standby_screen.h"
#include "state/player_state.h"

#include <QLabel>

namespace {

// A pending call shows its indicator once hitwiater passes this count: from 0 the ticks make it 1,
// 2, 3, 4, and at 4 the indicator shows, about four seconds after the call.
constexpr int CallIndicationTicks = 3;

} // namespace

RoomStatus::RoomStatus(PlayerContext &context, StandbyScreen &standby, RoomHost &host, QWidget *skinArea)
    : m_context(context), m_standby(standby), m_host(host)
{
    Progbattery = new BatteryGauge(skinArea);
    Progbattery->setGeometry(1152, 25, 49, 21);
    Tmrbattery.setInterval(1000);
    connect(&Tmrbattery, &QTimer::timeout, this, &RoomStatus::TmrbatteryTimer);
}

QCoro::Task<> RoomStatus::setSys_idroom(qint32 id)
{
    // An unchanged id reads nothing here; pairing reads the room itself right after, so nothing is
    // lost.
    if (m_context.state.Sys_idroom == id)
        co_return;
    m_context.state.Sys_idroom = id;
    co_await Sys_idroomChange();
}

QCoro::Task<> RoomStatus::Sys_idroomChange()
{
    // The failure is logged and swallowed, so a failed read never reaches setSys_idroom's caller.
    co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("Syd_ID Room Chnage "), readRoom());
}

QCoro::Task<> RoomStatus::readRoom()
{
    using namespace roomvalues;
    PlayerState &state = m_context.state;
    DbResult room = co_await m_context.songs.call(calltext::CekRoom_id(state.Sys_idroom));
    // An unknown room reads as numbers 0, empty texts and midnight.
    const bool found = room.next();
    // With no row every column is a null QVariant, so toInt gives 0 and selectionIndex(0) makes
    // the status NotActive.
    const auto column = [&](const char *name) {
        return found ? room.value(QLatin1String(name)) : QVariant();
    };
    // Values other than 0 or 1 become -1, e.g. a stored status of 5 selects nothing.
    state.Sys_Status = selectionIndex(toInt(column("status"), QStringLiteral("status")));
    state.Sys_Players = selectionIndex(toInt(column("players"), QStringLiteral("players")));
    state.Sys_Jam = timeOfDay(column("jam"));
    state.Sys_Durasi = toInt(column("durasi"), QStringLiteral("durasi"));
    state.Sys_Room = column("namaroom").toString();
    state.Sys_User = column("user").toString();
    m_standby.lblUserNow->setText(state.Sys_User);
    showDuration();
}

void RoomStatus::showDuration()
{
    const PlayerState &state = m_context.state;
    m_context.skin.SetVariable(skinpath::RoomDuration,
                               durationtext::remaining(state.Sys_Jam, state.Sys_Durasi, m_clock()));
}

void RoomStatus::TmrbatteryTimer()
{
    roomdeck::logFailures(m_context.log, QStringLiteral("Timer Battery "), [this] { tick(); });
}

// countToReread runs last, so a reread starts only after this tick's displays are updated.
void RoomStatus::tick()
{
    m_host.showCounters();
    watchNetwork();
    countOperatorCall();
    showBattery();
    // The time left counts down with the clock, not only when the room is read again.
    showDuration();
    countToReread();
}

void RoomStatus::countToReread()
{
    // Leaving the paired state resets the count, so each pairing waits a full RereadTicks before
    // its first reread.
    const bool paired = m_context.state.Sys_Status == PlayerState::Active && !m_standby.isShown();
    if (!paired) {
        m_ticksSinceRead = 0;
        return;
    }
    // The counter runs 1, 2, ... 30, and the 30th tick rereads, about every 30 seconds at the 1000
    // ms interval.
    if (++m_ticksSinceRead < RereadTicks)
        return;
    m_ticksSinceRead = 0;
    reread();
}

QCoro::Task<> RoomStatus::reread()
{
    // A read still waiting from an earlier tick makes this tick skip instead of starting a second
    // one.
    const auto reading = m_rereading.tryStart();
    if (!reading)
        co_return;
    // A server that is away leaves the room as it was last read.
    const bool read =
        co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("Room Status "), readRoom());
    // Only a successful read can log out; a failed one leaves the tablet paired.
    if (read && m_context.state.Sys_Status != PlayerState::Active)
        m_host.returnToStandby();
}

void RoomStatus::watchNetwork()
{
    PlayerState &state = m_context.state;
    // Losing the network marks commands unconfirmed, so the next tick with a connection starts the
    // reconnection.
    if (!m_context.platform.networkConnected()) {
        state.perintahSucces = 0;
        m_context.progress.stopClock();
    }
    // Asked again: a connection back by now starts the reconnection in this same tick.
    if (m_context.platform.networkConnected() && state.perintahSucces == 0) {
        m_host.enterPreparation(PreparationCycle::ReconnectStart);
        // Setting the flag back to 1 makes the reconnection run once per outage, not on every
        // tick.
        state.perintahSucces = 1;
        m_context.progress.stopClock();
    }
}

void RoomStatus::countOperatorCall()
{
    PlayerState &state = m_context.state;
    if (state.iwaiters != 1)
        return;
    ++state.hitwiater;
    if (state.hitwiater > CallIndicationTicks) {
        m_context.skin.SetVariable(skinpath::CallIndicator, QStringLiteral("2"));
        state.iwaiters = 0;
        state.hitwiater = 0;
    }
}

void RoomStatus::showBattery()
{
    const int charge = m_context.platform.batteryPercent();
    // Anything outside 0..100 (255 on most machines) means the charge is unknown.
    if (charge < 0 || charge > 100)
        return;
    // The range is set on every tick before the position, so the position always falls within
    // 0..100.
    Progbattery->setMinimum(0);
    Progbattery->setMaximum(100);
    Progbattery->setPosition(charge);
}
