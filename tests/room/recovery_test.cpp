// The tablet after its database connections died while idle: the server restarted, or
// it ended them after its idle limit. The next guest action of each kind works on the
// first try, and nothing is written twice.
#include "catalogue/room_playlist.h"
#include "catalogue/song_browser.h"
#include "data/thread_data_cari.h"
#include "guest/request_panel.h"
#include "ordering/order_panel.h"
#include "ordering/order_verify_panel.h"
#include "room_fixture.h"
#include "signal_wait.h"
#include "skin/skin_host.h"
#include "widgets/markup_list_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QThread>

namespace {

enum class Loss { ServerRestart, IdleLimit };

class Recovery : public RoomFixture, public ::testing::WithParamInterface<Loss>
{
protected:
    void TearDown() override
    {
        testdb::runSql(QString(), QStringLiteral("SET GLOBAL wait_timeout = DEFAULT;"));
        RoomFixture::TearDown();
    }
};

TEST_P(Recovery, EveryActionWorksOnTheFirstTryAfterTheConnectionsDied)
{
    testdb::runSql(databases.songs(),
                   QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                                  "VALUES (1021, 'BENGAWAN SOLO', 'GESANG', 2, 1, '2024-01-01');"));
    testdb::runSql(
        databases.transactions(),
        QStringLiteral("INSERT INTO kategori (id, kategori) VALUES (1, 'MAKANAN'), (2, 'MINUMAN');"
                       "INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES "
                       "(12, 'VIP 3', 'INV-0815', 1, 1);"));
    addRoom(3, QStringLiteral("318264"), 1, 1);
    window->state.Sys_Room = QStringLiteral("VIP 3");
    window->state.SYS_IP = QStringLiteral("127.0.0.1");
    window->state.Sys_Port = player.port();
    if (GetParam() == Loss::IdleLimit)
        testdb::runSql(QString(), QStringLiteral("SET GLOBAL wait_timeout = 1;"));
    // Every channel's connection is open and in use before the loss.
    finish(window->PlaylistView(0));
    finish(window->orderPanel->loadCategories());
    ASSERT_EQ(window->orderPanel->AdvCategory->count(), 2) << "before the loss";
    window->orderPanel->open(); // "emenu": an empty basket
    typeCode(QStringLiteral("000000"));
    pressStart();
    // The query worker's too: an operator call.
    QSignalSpy workerDone(window->FThread.get(), &ThreadDataCari::commandDone);
    QSignalSpy workerFailed(window->FThread.get(), &ThreadDataCari::commandFailed);
    window->MainSkinNew->raiseCommand(QStringLiteral("call"));
    ASSERT_TRUE(waitForSignals(workerDone)) << "before the loss";
    window->state.iwaiters = 0; // its indication has ended

    if (GetParam() == Loss::ServerRestart)
        testdb::restartServer();
    else
        QThread::msleep(2500); // the server ends the idle connections meanwhile

    // A search's first page.
    SongBrowser &browser = *window->songBrowser;
    browser.edtcari->setText(QStringLiteral("BENGAWAN"));
    for (int i = 0; i < 2; ++i) {
        browser.tmrsearchingTimer();
        settle();
    }
    ASSERT_EQ(browser.AdvSonglist->count(), 1);
    // A playlist change: written once.
    window->playlist->AdvSonglistGraphicRightClick(0);
    settle();
    EXPECT_EQ(
        testdb::query(databases.songs(), QStringLiteral("SELECT COUNT(*) FROM playlist")).at(0).value(0),
        QStringLiteral("1"));
    EXPECT_EQ(window->playlist->lvPlaylistnNew->count(), 1);
    // A menu category list.
    window->orderPanel->AdvCategory->clear();
    finish(window->orderPanel->loadCategories());
    EXPECT_EQ(window->orderPanel->AdvCategory->count(), 2);
    // An operator call and a song request: each stored once.
    window->MainSkinNew->raiseCommand(QStringLiteral("call"));
    RequestPanel &request = *window->requestPanel;
    request.open();
    request.edtSong[0]->setText(QStringLiteral("BENGAWAN SOLO"));
    request.btsubmitrequestClick();
    ASSERT_TRUE(waitForSignals(workerDone, 3)) << logEntries().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(workerFailed.count(), 0);
    EXPECT_EQ(
        testdb::query(databases.transactions(), QStringLiteral("SELECT COUNT(*) FROM caller")).at(0).value(0),
        QStringLiteral("2"));
    EXPECT_EQ(testdb::query(databases.transactions(), QStringLiteral("SELECT judul1 FROM song_request")),
              (std::vector<QStringList>{{QStringLiteral("BENGAWAN SOLO")}}));
    // An order: stored once, and the guest is told so.
    QStringList messages;
    window->orderPanel->setMessageSink([&messages](const QString &text) { messages << text; });
    window->orderPanel->vtorder.add(QStringLiteral("41"), 2, QString(), QStringLiteral("NASI GORENG"));
    OrderVerifyPanel &verify = *window->orderPanel->verify;
    verify.open();
    verify.AeVeryfy->setText(verify.LblVerify->text());
    finish(verify.AdvOKClick());
    const auto orders = testdb::query(databases.transactions(), QStringLiteral("SELECT co FROM torder_room"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Pesanan %1 terkirim").arg(orders[0].value(0))});
    // Pairing.
    typeCode(QStringLiteral("318264"));
    pressStart();
    EXPECT_EQ(player.commands().filter(QStringLiteral("GO#")).size(), 1);
    EXPECT_TRUE(logEntries().filter(QStringLiteral("Save Right ")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Losses, Recovery, ::testing::Values(Loss::ServerRestart, Loss::IdleLimit),
                         [](const ::testing::TestParamInfo<Loss> &info) {
                             return std::string(info.param == Loss::ServerRestart ? "server_restart"
                                                                                  : "idle_limit");
                         });

} // namespace
