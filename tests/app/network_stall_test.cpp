// The window while a peer falls silent: the UI thread goes on serving its events, and
// once the limit passes the failure is handled as for any other failure.
#include "data/tfmodule.h"
#include "nowplaying/elided_label.h"
#include "nowplaying/now_playing_display.h"
#include "player_window_fixture.h"
#include "stall_proxy.h"
#include "ui_stall_meter.h"

#include <QElapsedTimer>
#include <chrono>

namespace {

using namespace std::chrono_literals;

class NetworkStall : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        window->preparation.TimerPreparation.stop();
        // The songs database behind a proxy that can fall silent; short limits so the
        // test need not wait 30 s for one.
        proxy = std::make_unique<StallProxy>(testdb::host(), testdb::port());
        module->ServerLaguHost = proxy->address();
        module->AdoConn.setLimits(2, 700ms);
    }

    void TearDown() override
    {
        // Nothing may wait on the silent proxy when the window goes.
        if (proxy)
            proxy->resume();
        PlayerWindowFixture::TearDown();
        proxy.reset();
    }

    QStringList linesTagged(const QString &tag) const { return logEntries().filter(tag); }

    std::unique_ptr<StallProxy> proxy;
};

TEST_F(NetworkStall, ASilentDatabaseHoldsNeitherTheUiThreadNorTheWindowLongerThanItsLimit)
{
    // The connection is open and in use before the link goes quiet.
    finish(window->PlaylistView(0));
    ASSERT_GE(proxy->accepted(), 1);
    NowPlayingDisplay &display = *window->nowPlaying;
    display.setNowPlayingLabels(QStringLiteral("Pause"));

    proxy->stall();
    UiStallMeter meter;
    meter.start();
    display.OnTextPlay(999);
    settle();
    meter.stop();

    EXPECT_LE(meter.longestMs(), 100);
    // As any failure of this read: one log line with the handler's tag, labels kept.
    const QStringList lines = linesTagged(QStringLiteral("OntextPlay "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(display.Lblnowplay->text(), QStringLiteral("Pause"));

    // Back again: the lost connection is opened anew and the next read works.
    proxy->resume();
    finish(display.OnTextPlay(999));
    EXPECT_EQ(display.Lblnowplay->text(), QStringLiteral(" - "));
    EXPECT_EQ(linesTagged(QStringLiteral("OntextPlay ")).size(), 1);
}

TEST_F(NetworkStall, TheWindowGoesAtOnceWhileAStatementAndACommandWait)
{
    // The limits of a real tablet, from the opening of the connection on.
    module->AdoConn.setLimits(15, 30000ms);
    finish(window->PlaylistView(0));
    window->state.perintahSucces = 1;
    // A player that takes every request and never answers.
    player.setDefault(playerlink::ServerReply::hold());
    proxy->stall();
    window->Kirim(QStringLiteral("2#b"));
    window->nowPlaying->OnTextPlay(999);
    // Both are in hand: the player holds the command, the server never sees the call.
    QElapsedTimer clock;
    clock.start();
    while (player.commands().isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(player.commands(), QStringList{QStringLiteral("2#b")});

    const auto started = std::chrono::steady_clock::now();
    window->close();
    window.reset();
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_LT(took, 3s);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("log/Log 1.txt"))));
    // The goodbye went out, bounded, behind the command in hand.
    EXPECT_EQ(player.commands().value(0), QStringLiteral("2#b"));
    EXPECT_EQ(player.commands().value(1), QStringLiteral("GI#"));
}

} // namespace
