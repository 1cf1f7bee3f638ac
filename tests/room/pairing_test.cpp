// Pairing from the standby screen on the real databases with the scripted player.
#include "app/tfrm_error.h"
#include "catalogue/song_browser.h"
#include "data/db_channel.h"
#include "data/tfmodule.h"
#include "ordering/order_panel.h"
#include "room/battery_gauge.h"
#include "room/pairing.h"
#include "room/room_status.h"
#include "room_fixture.h"
#include "skin/skin_host.h"
#include "stall_proxy.h"
#include "widgets/markup_list_widget.h"
#include "widgets/numeric_keypad.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <chrono>

namespace {

const QString Code = QStringLiteral("318264");
const QString Address = QStringLiteral("192.168.10.7");

using Pairing = RoomFixture;

// The guest learns that the code is unknown (not that the tablet is dead), until the
// next key; nothing else changes.
TEST_F(Pairing, AnUnknownCodeIsSaidOnTheStandbyScreenUntilTheNextKey)
{
    addRoom(3, Code, 1, 1);
    const QStringList logBefore = logEntries();
    typeCode(QStringLiteral("999999"));
    pressStart();

    QLabel *notice = window->standby->lblNotice;
    EXPECT_TRUE(notice->isVisibleTo(window.get()));
    EXPECT_EQ(notice->text(), QStringLiteral("Kode tidak dikenal, periksa kode kamar Anda."));
    EXPECT_TRUE(player.received().empty());
    EXPECT_TRUE(standbyShown());
    EXPECT_FALSE(window->isLocked());
    EXPECT_EQ(window->standby->edtscan->text(), QStringLiteral("999999"));
    EXPECT_EQ(window->standby->lblUserNow->text(), QStringLiteral("QUAVER"));
    EXPECT_EQ(window->state.Sys_idroom, 0);
    EXPECT_FALSE(window->roomStatus->Tmrbattery.isActive());
    EXPECT_EQ(logEntries(), logBefore);

    for (const char *key : {"Back", "1"}) {
        pressStart();
        ASSERT_TRUE(notice->isVisibleTo(window.get()));
        QTest::mouseClick(window->standby->AdvSmoothTouchKeyBoard1->key(QString::fromLatin1(key)),
                          Qt::LeftButton);
        EXPECT_FALSE(notice->isVisibleTo(window.get())) << key;
    }
}

TEST_F(Pairing, TheCodeReachesTheDatabaseAsTyped)
{
    const testdb::ServerLog serverLog;
    // Only the exact exit code ends the program; anything around it is a code to look up.
    for (const char *code : {"12'34", "", " 583172", "5831720", "583172 "}) {
        typeCode(QString::fromUtf8(code));
        pressStart();
    }
    EXPECT_EQ(calls(serverLog), (QStringList{"CALL remote_room('12''34')", "CALL remote_room('')",
                                             "CALL remote_room(' 583172')", "CALL remote_room('5831720')",
                                             "CALL remote_room('583172 ')"}));
    EXPECT_TRUE(player.received().empty());
}

TEST_F(Pairing, StartPressedAgainWhilePairingWaitsPairsOnce)
{
    addRoom(3, Code, 1, 1);
    window->setMyIpAddress(Address);
    // The code's look-up held back at a silent proxy: pairing surely waits meanwhile.
    StallProxy proxy(testdb::host(), testdb::port());
    finish(window->authenDb->closeConnection());
    module->ServerLaguHost = proxy.address();
    proxy.stall();
    const testdb::ServerLog serverLog;
    typeCode(Code);
    QTest::mouseClick(window->standby->AdvSmoothButton5, Qt::LeftButton);
    // START shows that it works on it, and a second press adds nothing.
    EXPECT_NE(window->standby->AdvSmoothButton5->graphicsEffect(), nullptr);
    QTest::mouseClick(window->standby->AdvSmoothButton5, Qt::LeftButton);
    proxy.resume();
    settle();

    // The new room id reads the room, then pairing reads it once more.
    EXPECT_EQ(calls(serverLog),
              (QStringList{"CALL remote_room('318264')", "CALL CekRoom_id(3)", "CALL CekRoom_id(3)"}));
    EXPECT_EQ(player.commands(), (QStringList{"GO#", "26#" + Address}));
    EXPECT_EQ(window->standby->AdvSmoothButton5->graphicsEffect(), nullptr);
    // Done, START's handler runs again (the window is locked by now, so not by a press).
    window->pairing->AdvSmoothButton5Click();
    settle();
    EXPECT_EQ(calls(serverLog).count(QStringLiteral("CALL remote_room('318264')")), 2);
}

// Five unknown codes in a row: the keypad refuses codes for a while and the standby
// screen says so; the exit code still works.
TEST_F(Pairing, RunsOfUnknownCodesLockTheKeypadForAWhile)
{
    addRoom(3, Code, 1, 1);
    qint64 now = 0;
    window->pairing->lockout().setClock([&now] { return now; });
    const testdb::ServerLog serverLog;
    for (int i = 0; i < CodeLockout::MissesAllowed; ++i) {
        typeCode(QStringLiteral("10000%1").arg(i));
        pressStart();
    }
    EXPECT_EQ(calls(serverLog).size(), CodeLockout::MissesAllowed);
    EXPECT_TRUE(window->standby->lblNotice->isVisibleTo(window.get()));
    EXPECT_EQ(window->standby->lblNotice->text(),
              QStringLiteral("Terlalu banyak kode salah. Coba lagi dalam 30 detik."));

    // Even the right code is refused meanwhile, without asking the server.
    typeCode(Code);
    pressStart();
    EXPECT_EQ(calls(serverLog).size(), CodeLockout::MissesAllowed);
    EXPECT_TRUE(player.received().empty());

    // Once the wait is over the right code pairs.
    now += CodeLockout::FirstWaitMs;
    pressStart();
    EXPECT_EQ(player.commands().value(0), QStringLiteral("GO#"));
}

TEST_F(Pairing, TheExitCodeWorksWhileTheKeypadIsLocked)
{
    qint64 now = 0;
    window->pairing->lockout().setClock([&now] { return now; });
    for (int i = 0; i < CodeLockout::MissesAllowed; ++i) {
        typeCode(QStringLiteral("10000%1").arg(i));
        pressStart();
    }
    ASSERT_GT(window->pairing->lockout().msLeft(), 0);
    // The tablet served a room before, so there is a player to say goodbye to.
    window->state.SYS_IP = QStringLiteral("127.0.0.1");
    window->state.Sys_Port = player.port();
    typeCode(QString::fromLatin1(::Pairing::ExitCode));
    pressStart();
    // The orderly close says goodbye to the player.
    EXPECT_EQ(player.commands().value(0), QStringLiteral("GI#"));
}

// On Debian the host name resolves to 127.0.1.1, which the player cannot reach; the
// player (here on this machine) hears the address of an interface that is up instead.
TEST_F(Pairing, AHostNameOnLoopbackIsNeverGivenToThePlayer)
{
    addRoom(3, Code, 1, 1);
    window->setMyIpAddress(QStringLiteral("127.0.1.1"));
    platform.interfaces = QStringList{QStringLiteral("10.20.30.40")};
    typeCode(Code);
    pressStart();
    EXPECT_EQ(player.commands(), (QStringList{"GO#", "26#10.20.30.40"}));
}

TEST_F(Pairing, ACodeWithAQuotePairsItsRoom)
{
    addRoom(8, QStringLiteral("12'34"), 1, 1);
    typeCode(QStringLiteral("12'34"));
    pressStart();
    EXPECT_EQ(window->state.Sys_idroom, 8);
    EXPECT_EQ(player.commands().value(0), QStringLiteral("GO#"));
}

struct Decision
{
    const char *name;
    int status;
    int players;
    bool paired;
    int Sys_Status;
    int Sys_Players;
};

void PrintTo(const Decision &decision, std::ostream *out)
{
    *out << decision.name;
}

class RoomDecision : public RoomFixture, public ::testing::WithParamInterface<Decision>
{
};

TEST_P(RoomDecision, PairsOnlyAnActiveRoomWithItsPlayerRunning)
{
    const Decision &d = GetParam();
    addRoom(3, Code, d.status, d.players);
    window->setMyIpAddress(Address);
    typeCode(Code);
    pressStart();

    EXPECT_EQ(window->state.Sys_Status, d.Sys_Status);
    EXPECT_EQ(window->state.Sys_Players, d.Sys_Players);
    EXPECT_EQ(standbyShown(), !d.paired);
    EXPECT_EQ(window->isLocked(), d.paired);
    EXPECT_EQ(window->roomStatus->Tmrbattery.isActive(), d.paired);
    if (d.paired) {
        EXPECT_EQ(player.commands(), (QStringList{"GO#", "26#" + Address}));
        EXPECT_EQ(window->state.preparationTimer, PreparationCycle::PairingStart);
        EXPECT_TRUE(window->preparation.TimerPreparation.isActive());
    } else {
        EXPECT_TRUE(player.received().empty());
        EXPECT_FALSE(window->preparation.TimerPreparation.isActive());
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatusAndPlayers, RoomDecision,
    ::testing::Values(Decision{"active_room_running_player", 1, 1, true, 1, 1},
                      // Checked in without a running player: drops to NOT ACTIVE.
                      Decision{"active_room_idle_player", 1, 0, false, 0, 0},
                      // 2 selects nothing (-1): not 0, so the player counts as running ...
                      Decision{"player_value_2_counts_as_running", 1, 2, true, 1, -1},
                      // ... and not 1, so the room does not count as active.
                      Decision{"status_value_2_keeps_standby", 2, 1, false, -1, 1},
                      Decision{"room_not_active", 0, 1, false, 0, 1},
                      Decision{"nothing_active", 0, 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<Decision> &info) { return std::string(info.param.name); });

TEST_F(Pairing, TheGuestTypesTheCodeOnTheKeypadAndIsHandedOverToTheSkin)
{
    addRoom(3, Code, 1, 1, QStringLiteral("SARI"));
    window->setMyIpAddress(Address);
    window->show();
    // Wherever the focus is, the keys land in the code field.
    window->songBrowser->edtcari->setFocus();
    for (const char *key : {"3", "1", "9", "Back", "8", "2", "6", "4"})
        QTest::mouseClick(window->standby->AdvSmoothTouchKeyBoard1->key(QString::fromLatin1(key)),
                          Qt::LeftButton);
    ASSERT_EQ(window->standby->edtscan->text(), Code);
    EXPECT_TRUE(window->songBrowser->edtcari->text().isEmpty());

    const testdb::ServerLog serverLog;
    player.queueText(QStringLiteral("1#60;45;0"));
    pressStart();

    // The room id changed from 0, so its refresh read the room before pairing did.
    EXPECT_EQ(calls(serverLog),
              (QStringList{"CALL remote_room('318264')", "CALL CekRoom_id(3)", "CALL CekRoom_id(3)"}));
    const PlayerState &s = window->state;
    EXPECT_EQ(s.Sys_idroom, 3);
    EXPECT_EQ(s.Sys_Port, player.port());
    EXPECT_EQ(s.Sys_Channel, QStringLiteral("CH3"));
    EXPECT_EQ(s.SYS_IP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.Sys_Room, QStringLiteral("VIP 3"));
    EXPECT_EQ(s.Sys_User, QStringLiteral("SARI"));
    EXPECT_EQ(s.Sys_Jam, QTime(19, 0));
    EXPECT_EQ(s.Sys_Durasi, 120);
    EXPECT_EQ(window->standby->lblUserNow->text(), QStringLiteral("SARI"));
    // Booked 19:00 for two hours, read at 19:30.
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.isitextdurasi.text")),
              QStringLiteral("01:30:00"));
    EXPECT_EQ(player.commands(), (QStringList{"GO#", "26#" + Address}));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.isimusic.text")), QStringLiteral("60"));

    // Locked under the overlay until the preparation cycle reaches 10.
    EXPECT_FALSE(standbyShown());
    ticks(2);
    EXPECT_TRUE(window->isLocked());
    ticks(1);
    EXPECT_FALSE(window->isLocked());
    EXPECT_FALSE(window->preparation.TimerPreparation.isActive());
    EXPECT_FALSE(standbyShown());
}

// No interface address and no host name address: the player hears the tablet's own end
// of the connection to it (the player runs on this machine here).
TEST_F(Pairing, WithoutAnyOtherAddressThePlayerHearsTheConnectionsOwnEnd)
{
    addRoom(3, Code, 1, 1);
    typeCode(Code);
    pressStart();
    EXPECT_EQ(player.commands(), (QStringList{"GO#", "26#127.0.0.1"}));
}

// While paired the room is read again every 30 status ticks: an extension and a new
// guest name show, and a check-out takes the tablet back to standby as a logout does.
TEST_F(Pairing, ThePairedRoomIsReadAgainEveryThirtyTicks)
{
    addRoom(3, Code, 1, 1, QStringLiteral("SARI"));
    window->setMyIpAddress(Address);
    typeCode(Code);
    pressStart();
    ticks(3);
    ASSERT_FALSE(standbyShown());
    window->roomStatus->Tmrbattery.stop(); // the test ticks it
    const auto statusTicks = [this](int count) {
        for (int i = 0; i < count; ++i)
            window->roomStatus->TmrbatteryTimer();
        settle();
    };

    const testdb::ServerLog serverLog;
    testdb::runSql(databases.songs(),
                   QStringLiteral("UPDATE room SET durasi = durasi + 60, user = 'SARI & CO' "
                                  "WHERE id = 3;"));
    const QString before = window->MainSkinNew->variable(QStringLiteral("_root.isitextdurasi.text"));
    statusTicks(RoomStatus::RereadTicks - 1);
    EXPECT_TRUE(calls(serverLog).isEmpty());
    statusTicks(1);
    EXPECT_EQ(calls(serverLog), QStringList{"CALL CekRoom_id(3)"});
    EXPECT_EQ(window->standby->lblUserNow->text(), QStringLiteral("SARI & CO"));
    EXPECT_NE(window->MainSkinNew->variable(QStringLiteral("_root.isitextdurasi.text")), before);
    EXPECT_FALSE(standbyShown());

    testdb::runSql(databases.songs(), QStringLiteral("UPDATE room SET status = 0 WHERE id = 3;"));
    statusTicks(RoomStatus::RereadTicks);
    EXPECT_TRUE(standbyShown());
    EXPECT_EQ(player.commands().last(), QStringLiteral("GI#"));
    EXPECT_TRUE(window->standby->edtscan->text().isEmpty());

    // On the standby screen the room is not read any more.
    statusTicks(RoomStatus::RereadTicks);
    EXPECT_EQ(calls(serverLog).size(), 2);
}

TEST_F(Pairing, LogoutReturnsToStandbyAndTheSameCodePairsAgain)
{
    addRoom(3, Code, 1, 1);
    window->setMyIpAddress(Address);
    typeCode(Code);
    pressStart();
    ticks(3);
    ASSERT_FALSE(window->isLocked());

    window->MainSkinNew->raiseCommand(QStringLiteral("logout"));
    settle();
    EXPECT_EQ(player.commands().value(2), QStringLiteral("GI#"));
    EXPECT_EQ(window->state.Sys_Status, PlayerState::NotActive);
    EXPECT_TRUE(standbyShown());
    EXPECT_FALSE(window->isLocked());
    // The code is gone, so the next guest cannot pair with it by a press of START; the
    // room and the status timer stay.
    EXPECT_TRUE(window->standby->edtscan->text().isEmpty());
    EXPECT_EQ(window->state.Sys_idroom, 3);
    EXPECT_EQ(window->state.Sys_Players, PlayerState::Active);
    EXPECT_TRUE(window->roomStatus->Tmrbattery.isActive());
    const testdb::ServerLog nothingTyped;
    pressStart();
    EXPECT_EQ(calls(nothingTyped), QStringList{"CALL remote_room('')"});
    EXPECT_TRUE(standbyShown());

    // Same room id: no refresh, only pairing's own read. This time the player reports
    // trouble, so the hand-over ends in the reconnection loop.
    const testdb::ServerLog serverLog;
    player.queueText(QStringLiteral("1#50;50;1"));
    typeCode(Code);
    pressStart();
    EXPECT_EQ(calls(serverLog), (QStringList{"CALL remote_room('318264')", "CALL CekRoom_id(3)"}));
    EXPECT_EQ(player.commands().mid(3), (QStringList{"GO#", "26#" + Address}));
    EXPECT_FALSE(standbyShown());
    ticks(3);
    EXPECT_TRUE(window->isLocked());
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectStart);
    EXPECT_TRUE(window->preparation.TimerPreparation.isActive());
}

TEST_F(Pairing, LogoutBringsTheStandbyScreenOverWhateverIsOpen)
{
    window->standby->hide();
    window->showCategories();
    window->MainSkinNew->raiseCommand(QStringLiteral("logout"));
    settle();
    EXPECT_TRUE(standbyShown());
    // Raising moves a widget to the end of its parent's children.
    const QObjectList &siblings = window->standby->pnlStanby->parentWidget()->children();
    const auto place = [&](QObject *widget) { return siblings.indexOf(widget); };
    EXPECT_GT(place(window->standby->pnlStanby), place(window->songBrowser->lvkategori));
    // The battery stays in sight above it.
    EXPECT_GT(place(window->roomStatus->Progbattery), place(window->standby->pnlStanby));
}

TEST_F(Pairing, StartWhileTheOverlayShowsOnlyRefreshesTheRoom)
{
    addRoom(3, Code, 1, 1);
    window->preparation.enterReconnectLoop();
    typeCode(Code);
    // The window refuses input meanwhile; the handler itself still runs as told.
    window->pairing->AdvSmoothButton5Click();
    settle();

    EXPECT_EQ(window->state.Sys_idroom, 3);
    EXPECT_EQ(window->state.Sys_User, QStringLiteral("BUDI"));
    EXPECT_TRUE(player.received().empty());
    EXPECT_TRUE(standbyShown());
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectStart);
    EXPECT_FALSE(window->roomStatus->Tmrbattery.isActive());
}

// What starts the reconnection loop while the pairing finish waits (its pause, then
// the playlist's reload).
enum class LoopEntry { NetworkWatch, CobaLagi, RefusedCommand };

std::string entryName(LoopEntry entry)
{
    switch (entry) {
    case LoopEntry::NetworkWatch:
        return "network_watch";
    case LoopEntry::CobaLagi:
        return "coba_lagi";
    case LoopEntry::RefusedCommand:
        break;
    }
    return "refused_command";
}

void PrintTo(LoopEntry entry, std::ostream *out)
{
    *out << entryName(entry);
}

class ReconnectDuringFinish : public RoomFixture, public ::testing::WithParamInterface<LoopEntry>
{
protected:
    void enterLoop(LoopEntry entry)
    {
        switch (entry) {
        case LoopEntry::NetworkWatch:
            // The connection drops and comes back over two status ticks.
            platform.connected = false;
            window->roomStatus->TmrbatteryTimer();
            platform.connected = true;
            window->roomStatus->TmrbatteryTimer();
            break;
        case LoopEntry::CobaLagi:
            window->showLinkError();
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<TFrmError *>(top) && top->isVisible())
                    QTest::mouseClick(top->findChild<QPushButton *>(QStringLiteral("CobaLagi")),
                                      Qt::LeftButton);
            break;
        case LoopEntry::RefusedCommand:
            // The empty answer to "26#" marked the link failed: the guest's command is refused.
            window->Kirim(QStringLiteral("2#b"));
            break;
        }
    }
};

TEST_P(ReconnectDuringFinish, TheLoopRunsToItsEndAndTheGuestsNextCommandGoesOut)
{
    addRoom(3, Code, 1, 1);
    if (GetParam() == LoopEntry::RefusedCommand) {
        player.queueText(QStringLiteral("6#"));
        player.queueText(QString());
    }
    typeCode(Code);
    pressStart();
    window->roomStatus->Tmrbattery.stop(); // the test ticks it
    ticks(2);
    // Tick 10 waits in the finish; the loop starts meanwhile.
    window->preparation.TimerPreparationTimer();
    ASSERT_EQ(window->state.preparationTimer, PreparationCycle::PairingFinish);
    enterLoop(GetParam());
    settle();
    EXPECT_TRUE(window->isLocked());
    EXPECT_TRUE(window->preparation.TimerPreparation.isActive());

    const testdb::ServerLog serverLog;
    for (int i = 0; i < 18 && window->preparation.TimerPreparation.isActive(); ++i)
        ticks(1);
    EXPECT_TRUE(player.commands().contains(QStringLiteral("38#")));
    EXPECT_TRUE(logEntries().contains(QStringLiteral("masuk timer 103")));
    EXPECT_EQ(serverLog.statements().filter(QStringLiteral("CALL ListPlayList('VIP 3')")).size(), 1);
    EXPECT_EQ(window->state.preparationTimer, PreparationCycle::ReconnectEnd);
    EXPECT_EQ(window->state.perintahSucces, 1);
    EXPECT_FALSE(window->isLocked());
    EXPECT_FALSE(window->preparation.TimerPreparation.isActive());

    window->Kirim(QStringLiteral("2#b"));
    settle();
    EXPECT_EQ(player.commands().last(), QStringLiteral("2#b"));
}

INSTANTIATE_TEST_SUITE_P(Entries, ReconnectDuringFinish,
                         ::testing::Values(LoopEntry::NetworkWatch, LoopEntry::CobaLagi,
                                           LoopEntry::RefusedCommand),
                         [](const ::testing::TestParamInfo<LoopEntry> &info) {
                             return entryName(info.param);
                         });

// The transactions server cannot be reached while the start-up reset loads the menu.
class PairingAtStartUp : public RoomFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp(); // the start-up reset is still to come
        if (HasFatalFailure())
            return;
        // Far beyond this test's waits: the server never fails the menu by itself meanwhile.
        module->ADOTransaksi.setLimits(60, std::chrono::minutes(1));
    }
    void TearDown() override
    {
        proxy.resume();
        RoomFixture::TearDown();
    }
    QString transactionsServer() const override { return proxy.address(); }

    StallProxy proxy{testdb::host(), testdb::port()};
};

TEST_F(PairingAtStartUp, APairingMadeWhileTheMenuWaitsFinishesAndTheMenuFillsLater)
{
    testdb::runSql(
        databases.transactions(),
        QStringLiteral("INSERT INTO kategori (id, kategori) VALUES (1, 'MAKANAN'), (2, 'MINUMAN');"));
    addRoom(3, Code, 1, 1);
    proxy.stall();
    ticks(3);
    window->preparation.TimerPreparationTimer(); // the start-up reset
    ASSERT_FALSE(window->isLocked());

    typeCode(Code);
    QTest::mouseClick(window->standby->AdvSmoothButton5, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isLocked(); }, 10000)) << "not paired";
    for (int i = 0; i < 3; ++i)
        window->preparation.TimerPreparationTimer();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isLocked(); }, 10000))
        << "the \"Loading\" overlay still shows";
    EXPECT_FALSE(standbyShown());
    EXPECT_EQ(window->orderPanel->AdvCategory->count(), 0);

    proxy.resume();
    settle();
    ASSERT_EQ(window->orderPanel->AdvCategory->count(), 2);
    EXPECT_EQ(window->orderPanel->AdvCategory->tag(1), 2);
}

TEST_F(Pairing, AFailingRoomReadEndsPairingWithoutAWordToTheGuest)
{
    addRoom(3, Code, 1, 1);
    testdb::runSql(databases.songs(), QStringLiteral("DROP PROCEDURE CekRoom_id;"));
    const qsizetype logBefore = logEntries().size();
    typeCode(Code);
    pressStart();

    // The refresh logs its failure, and pairing its own; pairing stops without a word to
    // the guest after the fields it had already written.
    const QStringList added = logEntries().mid(logBefore);
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added[0].startsWith(QLatin1String("Syd_ID Room Chnage "))) << added[0].toStdString();
    EXPECT_TRUE(added[1].startsWith(QLatin1String("AdvSmoothButton5Click "))) << added[1].toStdString();
    for (const QString &line : added)
        EXPECT_TRUE(line.contains(QLatin1String("CekRoom_id"))) << line.toStdString();
    EXPECT_EQ(window->state.Sys_idroom, 3);
    EXPECT_EQ(window->state.Sys_Port, player.port());
    EXPECT_EQ(window->state.SYS_IP, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(player.received().empty());
    EXPECT_TRUE(standbyShown());
    EXPECT_FALSE(window->isLocked());
}

TEST_F(Pairing, TheExitCodeEndsTheProgramAndTheLogIsSaved)
{
    // The tablet served a room before, so there is a player to say goodbye to.
    window->state.SYS_IP = QStringLiteral("127.0.0.1");
    window->state.Sys_Port = player.port();
    const testdb::ServerLog serverLog;
    typeCode(QStringLiteral("583172"));
    pressStart();

    EXPECT_TRUE(calls(serverLog).isEmpty());
    // The orderly shutdown: the close says goodbye twice ...
    EXPECT_EQ(player.commands(), (QStringList{"GI#", "GI#"}));
    // ... and the destruction once more, then saves the log.
    window.reset();
    EXPECT_EQ(player.commands().size(), 3);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("log/Log 1.txt"))));
}

} // namespace
