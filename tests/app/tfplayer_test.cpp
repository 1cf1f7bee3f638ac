/*
 * Tests the player window Tfplayer through PlayerWindowFixture, which supplies the window, a room
 * player that records the commands it receives, fresh databases, a run folder and the log. After
 * construction the window is locked behind the standby screen with the preparation timer running.
 * Tests advance the preparation cycle step by step with ticks(n) or a direct TimerPreparationTimer
 * call, and call settle() so that pending asynchronous work ends before they assert.
 * state.preparationTimer and state.perintahSucces show which branch the cycle took: standby reset,
 * reconnection loop or pairing finish.
 */
#include "catalogue/song_browser.h"
#include "data/thread_data_cari.h"
#include "ordering/order_panel.h"
#include "player_window_fixture.h"
#include "room/standby_screen.h"
#include "signal_wait.h"
#include "skin/skin_host.h"
#include "widgets/markup_list_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

using PlayerWindow = PlayerWindowFixture;

TEST_F(PlayerWindow, ComesUpLockedWithTheSkinAndStandbyScreen)
{
    EXPECT_TRUE(window->isLocked());
    EXPECT_EQ(window->height(), 768);
    EXPECT_EQ(window->width(), 1280);
    EXPECT_NE(window->MainSkinNew->skin(), nullptr);
    EXPECT_TRUE(window->standby->pnlStanby->isVisibleTo(window.get()));
    EXPECT_FALSE(window->orderPanel->PanelOrder->isVisibleTo(window.get()));
    EXPECT_EQ(window->state.perintahSucces, 0);
    EXPECT_EQ(window->state.kondisi, QStringLiteral("0"));
    // After construction the log holds exactly these two entries, in this order.
    EXPECT_EQ(logEntries(), (QStringList{QStringLiteral("MemLog"), QStringLiteral("Form Create")}));
    EXPECT_TRUE(window->preparation.TimerPreparation.isActive());
}

TEST_F(PlayerWindow, TheStandbyResetAtTheFourthTickUnlocksAndFillsTheLists)
{
    // State and text fields are set first so the reset can be seen clearing them.
    window->state.pSiGol = 5;
    window->songBrowser->edtcari->setText(QStringLiteral("CINTA"));
    window->standby->edtscan->setText(QStringLiteral("1234"));
    testdb::runSql(
        databases.transactions(),
        QStringLiteral("INSERT INTO kategori (id, kategori) VALUES (1, 'MAKANAN'), (2, 'MINUMAN');"));
    QSignalSpy categories(window->FThread.get(), &ThreadDataCari::categoriesReady);

    ticks(3);
    EXPECT_TRUE(window->isLocked());
    // Three ticks leave the window locked; this fourth step runs the standby reset.
    window->preparation.TimerPreparationTimer();
    settle();

    EXPECT_FALSE(window->isLocked());
    EXPECT_FALSE(window->preparation.TimerPreparation.isActive());
    EXPECT_EQ(window->state.preparationTimer, 0);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_EQ(window->state.pSiGol, 0);
    EXPECT_TRUE(window->songBrowser->edtcari->text().isEmpty());
    EXPECT_TRUE(window->standby->edtscan->text().isEmpty());
    EXPECT_EQ(window->standby->lblUserNow->text(), QStringLiteral("QUAVER"));
    EXPECT_EQ(window->songBrowser->cbtitsing->currentText(), QStringLiteral("Judul"));
    EXPECT_EQ(window->songBrowser->cbMode->currentText(), QStringLiteral("Songlist"));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.nomer_judulartis.text")),
              QStringLiteral("0"));
    // The two kategori rows inserted above become two items, and tag(1) holds the second row's id,
    // 2.
    ASSERT_EQ(window->orderPanel->AdvCategory->count(), 2);
    EXPECT_EQ(window->orderPanel->AdvCategory->tag(1), 2);

    // The category list arrives from the worker: "ALL" then the twelve categories.
    ASSERT_TRUE(waitForSignals(categories));
    QCoreApplication::processEvents();
    // 13 items are "ALL" with tag 0 plus twelve categories tagged 1 to 12.
    ASSERT_EQ(window->songBrowser->lvkategori->count(), 13);
    EXPECT_EQ(window->songBrowser->lvkategori->tag(0), 0);
    EXPECT_EQ(window->songBrowser->lvkategori->tag(12), 12);
    EXPECT_FALSE(window->songBrowser->lvkategori->isVisibleTo(window.get()));
}

TEST_F(PlayerWindow, ACommandBeforeTheResetStartsTheReconnectionLoopInstead)
{
    ticks(2);
    // A command sent before the reset is not delivered; instead it moves the cycle into the
    // reconnection loop with the counter at 99.
    window->Kirim(QStringLiteral("2#b"));
    settle();
    EXPECT_TRUE(player.received().empty());
    EXPECT_EQ(window->state.preparationTimer, 99);
    EXPECT_TRUE(window->isLocked());

    // The first pass sends nothing and goes round again with the link taken as working.
    ticks(4);
    // Four ticks take the counter from 99 to 103, and two more bring it back to 99 for the next
    // pass.
    EXPECT_EQ(window->state.preparationTimer, 103);
    EXPECT_TRUE(player.received().empty());
    ticks(2);
    EXPECT_EQ(window->state.preparationTimer, 99);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_TRUE(window->isLocked());

    // The second pass probes the player and, with an answer, unlocks.
    player.queueText(QStringLiteral("1#50;40;0"));
    ticks(4);
    EXPECT_EQ(player.commands(), QStringList{QStringLiteral("38#")});
    EXPECT_TRUE(logEntries().contains(QStringLiteral("masuk timer 103")));
    ticks(2);
    EXPECT_FALSE(window->isLocked());
    EXPECT_FALSE(window->preparation.TimerPreparation.isActive());
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.isimusic.text")), QStringLiteral("50"));
}

TEST_F(PlayerWindow, AnEmptyProbeAnswerKeepsTheLoopGoing)
{
    window->state.perintahSucces = 1;
    window->preparation.enterReconnectLoop();
    player.queueText(QString());
    // A full six-tick pass with an empty answer leaves the counter back at 99 and the window still
    // locked.
    ticks(6);
    EXPECT_EQ(window->state.preparationTimer, 99);
    EXPECT_TRUE(window->isLocked());
}

TEST_F(PlayerWindow, ThePairingFinishUnlocksOrReconnectsOnTheReportedCondition)
{
    struct Case
    {
        QString kondisi;
        bool locked;
        int counter;
    };
    // With kondisi "0" the pairing finishes unlocked at counter 10, with the timer stopped and the
    // clock running; with "1" it falls back to the reconnection loop at 99, with the clock
    // stopped.
    for (const Case &c : {Case{QStringLiteral("0"), false, 10}, Case{QStringLiteral("1"), true, 99}}) {
        window->state.kondisi = c.kondisi;
        window->progress.startClock();
        window->preparation.enter(PreparationCycle::PairingStart);
        ticks(3);
        EXPECT_EQ(window->isLocked(), c.locked) << c.kondisi.toStdString();
        EXPECT_EQ(window->state.preparationTimer, c.counter) << c.kondisi.toStdString();
        EXPECT_EQ(window->preparation.TimerPreparation.isActive(), c.locked) << c.kondisi.toStdString();
        EXPECT_EQ(window->progress.clockRunning(), !c.locked) << c.kondisi.toStdString();
    }
}

TEST_F(PlayerWindow, ClosingSaysGoodbyeTwiceAndDestructionOnceMoreThenSavesTheLog)
{
    window->state.perintahSucces = 1;
    window->close();
    settle();
    // Closing sends GI# twice, and destroying the window then sends a third command.
    EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("GI#"), QStringLiteral("GI#")}));
    window.reset();
    EXPECT_EQ(player.commands().size(), 3);

    const QString saved = folder.filePath(QStringLiteral("log/Log 1.txt"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("MemLog\r\n*"));
    EXPECT_TRUE(text.contains(" =>Form Create\r\n"));
    EXPECT_TRUE(text.contains(" =>Form Fplayer Destroy"));
}

class TallPlayerWindow : public PlayerWindowFixture
{
    // MonitorPerintah=1 raises the height from 768 to 1068.
    QString extraSettings() const override { return QStringLiteral("[PlayerKaraoke]\nMonitorPerintah=1\n"); }
};

TEST_F(TallPlayerWindow, ShowsTheMonitorBand)
{
    EXPECT_EQ(window->height(), 1068);
}

class PlayerWindowWithoutSkin : public PlayerWindowFixture
{
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        // Rebuild the window over a broken skin.
        window.reset();
        QFile skin(folder.filePath(QStringLiteral("tools/gambar/main.qml")));
        ASSERT_TRUE(skin.open(QIODevice::WriteOnly | QIODevice::Truncate));
        skin.write("import QtQuick\nItem { this is not qml");
        skin.close();
        window = std::make_unique<Tfplayer>(*module, log, platform, nullptr);
    }
};

TEST_F(PlayerWindowWithoutSkin, LogsTheFailureAndStillReachesStandby)
{
    bool logged = false;
    for (const QString &entry : logEntries())
        logged |= entry.startsWith(QLatin1String("Form Create ")) && entry.size() > 12;
    EXPECT_TRUE(logged);
    // Even without a skin, four ticks still reach the standby reset and unlock.
    ticks(4);
    EXPECT_FALSE(window->isLocked());
    EXPECT_TRUE(window->standby->pnlStanby->isVisibleTo(window.get()));
}

} // namespace
