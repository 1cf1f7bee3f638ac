// The room-id refresh and the one-second status timer.
#include "app/monitor_band.h"
#include "log/failure.h"
#include "room/battery_gauge.h"
#include "room_fixture.h"
#include "skin/skin_host.h"

#include <QLabel>
#include <QSpinBox>
#include <deque>

namespace {

// A machine whose answers a test lines up one by one.
struct ScriptedPlatform : FakePlatform
{
    // Each call takes the next lined-up answer, so a test can script both network questions of one
    // tick; once the queue is empty it falls back to the connected flag, which tests flip between
    // ticks.
    bool networkConnected() override
    {
        if (networkAnswers.empty())
            return connected;
        const bool answer = networkAnswers.front();
        networkAnswers.pop_front();
        return answer;
    }
    // A failing read throws instead of returning, which is how a test makes the battery part of a
    // status tick fail.
    int batteryPercent() override
    {
        if (batteryFails)
            throw roomdeck::Failure(QStringLiteral("power supply unreadable"));
        return battery;
    }

    std::deque<bool> networkAnswers;
    bool batteryFails = false;
};

class RoomStatusTimer : public RoomFixture
{
protected:
    // Calls PlayerWindowFixture::SetUp, not RoomFixture::SetUp, because the base window is thrown
    // away here: reachStandby then runs once, on the replacement built over machine.
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The same window on a machine the test steers.
        window.reset();
        window = std::make_unique<Tfplayer>(*module, log, machine, nullptr);
        reachStandby();
    }

    // Drives the one-second timer's slot directly, count times, then settles so the work those
    // ticks queued has landed before the checks.
    void statusTicks(int count)
    {
        for (int i = 0; i < count; ++i)
            window->roomStatus->TmrbatteryTimer();
        settle();
    }

    ScriptedPlatform machine;
};

TEST_F(RoomStatusTimer, NetworkLostAndBackStartsOneReconnection)
{
    window->progress.startClock();
    statusTicks(1);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_FALSE(window->isLocked());
    EXPECT_TRUE(window->progress.clockRunning());

    // Two ticks with the network down drop perintahSucces to 0 and stop the song clock. The first
    // tick that sees it back locks the window and starts the preparation loop.
    machine.connected = false;
    statusTicks(2);
    EXPECT_EQ(window->state.perintahSucces, 0);
    EXPECT_FALSE(window->progress.clockRunning());
    // Losing the network alone does not lock the window.
    EXPECT_FALSE(window->isLocked());

    machine.connected = true;
    statusTicks(1);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_TRUE(window->isLocked());
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectStart);
    EXPECT_TRUE(window->preparation.TimerPreparation.isActive());

    // The loop runs on; further ticks with the network up do not start it again.
    ticks(1);
    // After one fixture tick the loop stands at ReconnectStart + 1, and the two status ticks leave
    // it there rather than setting it back to ReconnectStart.
    statusTicks(2);
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectStart + 1);
    // Each tick first copies the counters onto the monitor band.
    EXPECT_EQ(window->monitor->SpinEdit3->value(), PreparationCycle::ReconnectStart + 1);
    EXPECT_EQ(window->monitor->SpinEdit2->value(), 1);
}

TEST_F(RoomStatusTimer, ANetworkBackBetweenTheTwoQuestionsReconnectsInTheSameTick)
{
    // The first question says down and the second says up, so a single tick both notices the loss
    // and starts the reconnection.
    machine.networkAnswers = {false, true};
    statusTicks(1);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_TRUE(window->isLocked());
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectStart);
}

TEST_F(RoomStatusTimer, TheOperatorCallIndicationEndsOnTheFourthTick)
{
    const QString anima = QStringLiteral("_root.anima_txt.text");
    // Run twice to show the count starts again from zero for a second call. Ticks one to three
    // raise hitwiater to 3 with the variable still 1, and the fourth writes 2 and clears both
    // counters.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        window->MainSkinNew->SetVariable(anima, QStringLiteral("1"));
        window->state.iwaiters = 1;
        statusTicks(3);
        EXPECT_EQ(window->MainSkinNew->variable(anima), QStringLiteral("1"));
        EXPECT_EQ(window->state.hitwiater, 3);
        statusTicks(1);
        EXPECT_EQ(window->MainSkinNew->variable(anima), QStringLiteral("2"));
        EXPECT_EQ(window->state.iwaiters, 0);
        EXPECT_EQ(window->state.hitwiater, 0);
        // Nothing pending: the ticks leave it alone.
        statusTicks(2);
        EXPECT_EQ(window->state.hitwiater, 0);
    }
}

TEST_F(RoomStatusTimer, TheBatteryGaugeShowsTheKnownCharge)
{
    BatteryGauge *gauge = window->roomStatus->Progbattery;
    EXPECT_EQ(gauge->geometry(), QRect(1152, 25, 49, 21));
    EXPECT_FALSE(gauge->hasReading());

    struct Step
    {
        int reported;
        int shown;
    };
    // 255 is the machine's "unknown"; anything outside 0..100 leaves the gauge alone.
    for (const Step &step :
         {Step{80, 80}, Step{100, 100}, Step{255, 100}, Step{0, 0}, Step{-1, 0}, Step{7, 7}}) {
        // With 255 after 100 and -1 after 0, each out-of-range step expects the value the previous
        // step showed.
        machine.battery = step.reported;
        statusTicks(1);
        EXPECT_EQ(gauge->position(), step.shown) << step.reported;
        EXPECT_EQ(gauge->minimum(), 0);
        EXPECT_EQ(gauge->maximum(), 100);
    }
}

TEST_F(RoomStatusTimer, TheTimeLeftCountsDownWithEveryTick)
{
    // The room started at 19:00 for 180 minutes, so it ends at 22:00. At 19:30, 02:30:00 is left
    // and five seconds later 02:29:55. One second past the end the text stays at 00:00:00.
    window->state.Sys_Jam = QTime(19, 0);
    window->state.Sys_Durasi = 180;
    const QString variable = QStringLiteral("_root.isitextdurasi.text");
    for (const auto &[now, shown] : {std::pair{QTime(19, 30), QStringLiteral("02:30:00")},
                                     {QTime(19, 30, 5), QStringLiteral("02:29:55")},
                                     {QTime(22, 0, 1), QStringLiteral("00:00:00")}}) {
        // The lambda keeps its own copy of this step's time, since the clock is read later, during
        // the tick.
        window->roomStatus->setClock([now = now] { return now; });
        statusTicks(1);
        EXPECT_EQ(window->MainSkinNew->variable(variable), shown) << now.toString().toStdString();
    }
}

TEST_F(RoomStatusTimer, AFailingTickIsLoggedAndTheNextRuns)
{
    machine.battery = 64;
    machine.batteryFails = true;
    window->state.iwaiters = 1;
    statusTicks(1);
    EXPECT_EQ(logEntries().last(), QStringLiteral("Timer Battery power supply unreadable"));
    EXPECT_FALSE(window->roomStatus->Progbattery->hasReading());

    // The failing tick still counted the pending call, so hitwiater is 2 after it and one good
    // tick, and the good tick's reading of 64 reaches the gauge.
    machine.batteryFails = false;
    statusTicks(1);
    EXPECT_EQ(window->roomStatus->Progbattery->position(), 64);
    EXPECT_EQ(window->state.hitwiater, 2);
}

using RoomIdRefresh = RoomFixture;

TEST_F(RoomIdRefresh, RunsOnlyOnARealChangeAndReadsAMissingRoomAsEmpty)
{
    addRoom(3, QStringLiteral("318264"), 1, 1, QStringLiteral("WULAN"));
    const testdb::ServerLog serverLog;

    // Room 3 was added with jam 19:00 and durasi 120, and the fixture's clock reads 19:30, so the
    // refresh writes 01:30:00 left.
    window->roomStatus->setSys_idroom(3);
    settle();
    EXPECT_EQ(window->state.Sys_Status, PlayerState::Active);
    EXPECT_EQ(window->state.Sys_Players, PlayerState::Active);
    EXPECT_EQ(window->state.Sys_Room, QStringLiteral("VIP 3"));
    EXPECT_EQ(window->standby->lblUserNow->text(), QStringLiteral("WULAN"));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.isitextdurasi.text")),
              QStringLiteral("01:30:00"));
    // Setting the same id again issues no second CekRoom_id call; only a real change queries the
    // server.
    window->roomStatus->setSys_idroom(3);
    settle();
    EXPECT_EQ(calls(serverLog), QStringList{"CALL CekRoom_id(3)"});

    // A room the songs database does not know.
    window->roomStatus->setSys_idroom(42);
    settle();
    EXPECT_EQ(calls(serverLog), (QStringList{"CALL CekRoom_id(3)", "CALL CekRoom_id(42)"}));
    // An unknown id still queries once. Every room field then falls back to its empty value:
    // NotActive, midnight, zero duration and empty names.
    const PlayerState &s = window->state;
    EXPECT_EQ(s.Sys_Status, PlayerState::NotActive);
    EXPECT_EQ(s.Sys_Players, PlayerState::NotActive);
    EXPECT_EQ(s.Sys_Jam, QTime(0, 0));
    EXPECT_EQ(s.Sys_Durasi, 0);
    EXPECT_TRUE(s.Sys_Room.isEmpty());
    EXPECT_TRUE(s.Sys_User.isEmpty());
    EXPECT_TRUE(window->standby->lblUserNow->text().isEmpty());

    // Nothing is decided here: the standby screen and the player are left alone.
    EXPECT_TRUE(standbyShown());
    EXPECT_TRUE(player.received().empty());
}

} // namespace
