// The order panel as a guest uses it: "emenu" from the skin, categories, items with their
// prices, the detail panel and the basket, the keyboard, and the failures a guest sees.
#include "data/db_channel.h"
#include "data/tfmodule.h"
#include "order_window_fixture.h"
#include "stall_proxy.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using OrderPanelTest = OrderWindowFixture;

const QString NasiGoreng = QStringLiteral("<html>NASI GORENG<br><IND x=\"250\">Rp. 15.000</html>");

TEST_F(OrderPanelTest, ACategoryListsItsItemsWithTheirPrices)
{
    emenu();
    ASSERT_TRUE(shown(panel->PanelOrder));
    ASSERT_EQ(panel->AdvCategory->count(), 3);
    EXPECT_EQ(panel->AdvCategory->text(1), "<html>MINUMAN</html>");
    EXPECT_TRUE(shown(panel->Label21));
    EXPECT_TRUE(shown(panel->Label20));

    tapRow(panel->AdvCategory, 0);
    ASSERT_EQ(panel->AdvItem->count(), 3);
    EXPECT_EQ(panel->AdvItem->text(0), "<html>AYAM BAKAR<br><IND x=\"250\">Rp. 12.501</html>");
    EXPECT_EQ(panel->AdvItem->text(1), NasiGoreng);
    EXPECT_EQ(panel->AdvItem->hint(1), "41");
    EXPECT_FALSE(shown(panel->Label21));

    tapRow(panel->AdvCategory, 2);
    EXPECT_EQ(panel->AdvItem->count(), 0);
    EXPECT_TRUE(shown(panel->Label21)) << "a category without items";
    EXPECT_TRUE(messages.isEmpty());
}

// Menu categories the database could not give at the standby reset are asked for again
// when the guest opens the menu; categories already there are not.
TEST_F(OrderPanelTest, AnEmptyCategoryListIsLoadedAgainWhenTheMenuOpens)
{
    panel->AdvCategory->clear(); // as after a load that failed
    emenu();
    EXPECT_EQ(panel->AdvCategory->count(), 3);

    const testdb::ServerLog server;
    emenu();
    EXPECT_TRUE(server.statements().filter(QStringLiteral("ViewCategoryMenu")).isEmpty());
    EXPECT_EQ(panel->AdvCategory->count(), 3);
}

TEST_F(OrderPanelTest, AMenuQueryFailureIsToldInASentenceLoggedInFullAndTheListKeepsItsRows)
{
    emenu();
    tapRow(panel->AdvCategory, 0);
    testdb::runSql(databases.transactions(), QStringLiteral("DROP PROCEDURE ViewItemMenu;"));

    tapRow(panel->AdvCategory, 1);
    EXPECT_EQ(messages, QStringList{"Menu belum dapat dimuat, silakan coba lagi."});
    const QStringList logged = logEntries().filter("AdvCategoryItemClick ");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("ViewItemMenu does not exist")) << logged[0].toStdString();
    EXPECT_EQ(panel->AdvItem->count(), 3);
    EXPECT_FALSE(shown(panel->Label21));
}

// While a category's items are on their way the item list is dimmed and another category
// tap starts nothing: one statement, the first category's rows.
TEST_F(OrderPanelTest, ACategoryTapWhileItemsAreOnTheirWayStartsNothing)
{
    emenu();
    // The transactions database from now on behind a proxy that holds every answer back,
    // so the items are surely on their way when the second tap comes.
    StallProxy proxy(testdb::host(), testdb::port());
    finish(window->transactionsDb->closeConnection());
    module->ServerTransaksi = proxy.address();
    proxy.stall();
    const testdb::ServerLog server;
    pressRow(panel->AdvCategory, 0);
    EXPECT_NE(panel->AdvItem->graphicsEffect(), nullptr) << "the item list is dimmed";
    EXPECT_TRUE(panel->AdvCategory->isEnabled());
    EXPECT_FALSE(window->isLocked()) << "only the item list waits";
    pressRow(panel->AdvCategory, 1);
    proxy.resume();
    settle();

    // Besides the new connection's own set-up, one call: the first category's.
    EXPECT_EQ(server.statements().filter(QStringLiteral("CALL")), QStringList{"CALL ViewItemMenu(1)"});
    ASSERT_EQ(panel->AdvItem->count(), 3);
    EXPECT_EQ(panel->AdvItem->text(1), NasiGoreng);
    EXPECT_EQ(panel->AdvItem->graphicsEffect(), nullptr);
    EXPECT_FALSE(shown(panel->Label21));

    tapRow(panel->AdvCategory, 1);
    ASSERT_EQ(panel->AdvItem->count(), 1) << "a tap once the list is in loads again";
    EXPECT_EQ(panel->AdvItem->hint(0), "51");
}

TEST_F(OrderPanelTest, TheDetailPanelCountsFromOneUpwardsAndAddsALine)
{
    emenu();
    tapRow(panel->AdvCategory, 0);
    tapImage(panel->AdvItem, 1);
    OrderDetailPanel &detail = *panel->detail;
    ASSERT_TRUE(shown(detail.PanelViewOrder));
    EXPECT_EQ(detail.lblMenu->text(), "NASI GORENG");
    EXPECT_EQ(detail.LblPrice->text(), "Rp. 15.000,-");
    EXPECT_EQ(detail.lblHintmenu->text(), "41");
    EXPECT_EQ(detail.AeJum->text(), "1");

    tap(detail.BtMinOrder);
    EXPECT_EQ(detail.AeJum->text(), "1") << "never below 1";
    for (int i = 0; i < 4; ++i)
        tap(detail.BtPlusOrder);
    tap(detail.BtMinOrder);
    EXPECT_EQ(detail.AeJum->text(), "4");
    EXPECT_EQ(detail.JumlahOrder, 4);

    // The note field has the focus: the keyboard types into it, in capitals.
    typeKeys({"P", "E", "D", "A", "X", "Back", "S"});
    QTest::keyClicks(detail.Catatan, " sekali");
    EXPECT_EQ(detail.Catatan->text(), "PEDAS SEKALI");
    tap(detail.addOrder);

    EXPECT_FALSE(shown(detail.PanelViewOrder));
    EXPECT_EQ(
        basketRows(),
        QStringList{"<html>4 x<IND x=\"30\"> NASI GORENG<br><IND x=\"30\"><i> PEDAS SEKALI</i></html>"});
    EXPECT_EQ(panel->AdvOrder->tag(0), 1);
    EXPECT_FALSE(shown(panel->Label20));
}

TEST_F(OrderPanelTest, EditingABasketLineChangesOnlyItsQuantityAndNote)
{
    emenu();
    order(0, 1, 2, "PEDAS");
    order(1, 0, 1, "");
    order(0, 1, 1, "") /* the same item twice: two lines */;
    ASSERT_EQ(panel->vtorder.count(), 3);

    tapImage(panel->AdvOrder, 1);
    OrderDetailPanel &detail = *panel->detail;
    EXPECT_EQ(detail.lblMenu->text(), "ES TEH");
    EXPECT_EQ(detail.AeJum->text(), "1");
    EXPECT_EQ(detail.LblPrice->text(), "Rp. 5.000,-") << "its own price, not the one shown last";
    tap(detail.BtPlusOrder);
    tap(detail.BtPlusOrder);
    typeText("NO ICE");
    tap(detail.addOrder);

    const std::vector<BasketLine> lines = panel->vtorder.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].idmenu, "51");
    EXPECT_EQ(lines[1].menu, "ES TEH");
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[1].qty, 3);
    EXPECT_EQ(lines[1].catatan, "NO ICE");
    EXPECT_EQ(lines[0].qty, 2);
    EXPECT_EQ(lines[0].catatan, "PEDAS");
    EXPECT_EQ(basketRows().at(1), "<html>3 x<IND x=\"30\"> ES TEH<br><IND x=\"30\"><i> NO ICE</i></html>");
}

TEST_F(OrderPanelTest, DeleteOrderRemovesOnlyTheBasketLineShown)
{
    emenu();
    order(0, 1, 1, "");
    order(1, 0, 1, "");
    order(0, 0, 1, "");

    // Opened from the item list, the panel shows no basket line: nothing goes.
    tapImage(panel->AdvItem, 1);
    tap(panel->detail->AdvSmoothButton1);
    EXPECT_FALSE(shown(panel->detail->PanelViewOrder));
    EXPECT_EQ(panel->vtorder.count(), 3);

    tapImage(panel->AdvOrder, 1);
    tap(panel->detail->AdvSmoothButton1);
    ASSERT_EQ(panel->AdvOrder->count(), 2);
    EXPECT_TRUE(basketRows().at(1).contains("AYAM BAKAR"));

    // A new line after the deletion gets a number no other line has.
    order(1, 0, 1, "");
    QList<int> tags;
    for (int i = 0; i < panel->AdvOrder->count(); ++i)
        tags << panel->AdvOrder->tag(i);
    EXPECT_EQ(tags, (QList<int>{1, 3, 4}));
    tapImage(panel->AdvOrder, 1);
    EXPECT_EQ(panel->detail->lblMenu->text(), "AYAM BAKAR") << "each row finds its own line";

    tap(panel->detail->AdvSmoothButton2);
    EXPECT_FALSE(shown(panel->detail->PanelViewOrder));
    EXPECT_EQ(panel->vtorder.count(), 3);
}

TEST_F(OrderPanelTest, AHashInAnItemsNameStaysInTheName)
{
    emenu();
    tapRow(panel->AdvCategory, 0);
    tapImage(panel->AdvItem, 2);
    EXPECT_EQ(panel->detail->lblMenu->text(), "PAKET #2");
    EXPECT_EQ(panel->detail->LblPrice->text(), "Rp. 45.000,-");
    tap(panel->detail->addOrder);
    EXPECT_EQ(panel->vtorder.at(0).menu, "PAKET #2");
    EXPECT_EQ(panel->vtorder.at(0).idmenu, "43");
}

TEST_F(OrderPanelTest, EmenuEmptiesTheBasketTheListsAndTheNoteButKeepsTheCategories)
{
    emenu();
    order(0, 1, 2, "PEDAS");
    panel->CattOrderan->setFocus();
    typeKeys({"N", "O", "Space", "I", "C", "E", "Enter", "Q"});
    QTest::keyClicks(panel->CattOrderan, "uick");
    EXPECT_EQ(panel->CattOrderan->toPlainText(), "NO ICE\nQUICK");
    EXPECT_EQ(panel->orderNote(), "NO ICE\r\nQUICK");
    tap(panel->AdvSmoothButton4);
    EXPECT_FALSE(shown(panel->PanelOrder));
    EXPECT_EQ(panel->vtorder.count(), 1) << "Cancel keeps the basket";

    testdb::runSql(databases.transactions(),
                   QStringLiteral("INSERT INTO kategori (kategori) VALUES ('BARU');"));
    emenu();
    EXPECT_TRUE(shown(panel->PanelOrder));
    EXPECT_EQ(panel->vtorder.count(), 0);
    EXPECT_EQ(panel->AdvOrder->count(), 0);
    EXPECT_EQ(panel->AdvItem->count(), 0);
    EXPECT_TRUE(panel->CattOrderan->toPlainText().isEmpty());
    EXPECT_EQ(panel->AdvCategory->count(), 3) << "categories load once, at the standby reset";
    EXPECT_TRUE(shown(panel->Label21));
    EXPECT_TRUE(shown(panel->Label20));
}

// The service button on the monitor band empties the basket but leaves the rows; a row
// whose line is gone opens nothing.
TEST_F(OrderPanelTest, TheServiceMenuButtonEmptiesTheBasketAndKeepsTheRows)
{
    emenu();
    order(0, 1, 1, "");
    panel->CattOrderan->setPlainText("NOTE");
    tap(panel->AdvSmoothButton4);

    tap(panel->Button2);
    EXPECT_TRUE(shown(panel->PanelOrder));
    EXPECT_EQ(panel->vtorder.count(), 0);
    EXPECT_TRUE(panel->CattOrderan->toPlainText().isEmpty());
    EXPECT_EQ(panel->AdvOrder->count(), 1);
    EXPECT_EQ(panel->AdvItem->count(), 3);

    tapImage(panel->AdvOrder, 0);
    EXPECT_FALSE(shown(panel->detail->PanelViewOrder));
}

} // namespace
