#include "app/preparation_cycle.h"
#include "async/scope.h"
#include "log/activity_log.h"
#include "settle.h"
#include "state/player_state.h"

#include <QPromise>
#include <gtest/gtest.h>

namespace {

// A window whose playlist reload waits until the test releases `reload`.
struct HeldReloadHost : PreparationHost
{
    void lockWindow() override { locked = true; }
    void unlockWindow() override { locked = false; }
    QCoro::Task<> standbyReset() override { co_return; }
    QCoro::Task<> PlaylistView(int) override { co_await scope.wait(reload.future()); }
    QCoro::Task<> Kirim(QString) override { co_return; }
    void stopProgressClock() override {}
    void showCounters() override {}
    QCoro::Task<> pause(int) override { co_return; }

    roomdeck::Scope scope;
    QPromise<int> reload;
    bool locked = false;
};

// The last step of the reconnection unlocks and reloads the playlist; a command that
// fails during that reload leaves the link marked failed.
TEST(PreparationCycle, AFailureDuringTheFinalReloadStands)
{
    PlayerState state;
    HeldReloadHost host;
    roomdeck::ActivityLog log;
    PreparationCycle cycle(state, host, log);
    host.reload.start();
    state.perintahSucces = 1;
    cycle.enterReconnectLoop();
    state.preparationTimer = PreparationCycle::ReconnectEnd - 1;

    cycle.TimerPreparationTimer();
    ASSERT_FALSE(host.locked);
    state.perintahSucces = 0; // an empty answer while the playlist loads
    host.reload.addResult(0);
    host.reload.finish();
    ASSERT_TRUE(settle(host.scope));

    EXPECT_EQ(state.perintahSucces, 0);
}

} // namespace
