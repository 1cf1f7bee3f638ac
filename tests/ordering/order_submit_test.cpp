// Verifying and placing an order from the panel, with the statements the server received.
#include "order_window_fixture.h"
#include "stall_proxy.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <optional>

namespace {

class OrderSubmitTest : public OrderWindowFixture
{
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel->verify->submitter().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(21, 14, 9)); });
        emenu();
    }

    // The worked example's basket: NASI GORENG (41) twice, LESS SUGAR; the order's note.
    void fillBasket(const QString &note = QStringLiteral("LESS SUGAR"))
    {
        order(0, 1, 2, note);
        panel->CattOrderan->setPlainText(QStringLiteral("NO ICE"));
    }

    void nextOrder() { tap(panel->AdvSmoothButton3); }
    QString code() const { return panel->verify->LblVerify->text(); }
    void typeCode(const QString &text)
    {
        panel->verify->AeVeryfy->clear();
        QTest::keyClicks(panel->verify->AeVeryfy, text);
    }
    void ok() { tap(panel->verify->AdvOK); }

    QStringList orderCodes()
    {
        QStringList codes;
        for (const QStringList &row : testdb::query(databases.transactions(),
                                                    QStringLiteral("SELECT co FROM torder_room ORDER BY co")))
            codes << row.value(0);
        return codes;
    }

    static QColor entryColour(QLineEdit *entry) { return entry->grab().toImage().pixelColor(6, 6); }
};

// A statement as the server's general log keeps it: the server drops leading blanks and
// trailing semicolons before it logs a query. The bytes before that are checked with the
// call texts themselves.
QString asLogged(QString statement)
{
    while (!statement.isEmpty() && (statement.back().isSpace() || statement.back() == QLatin1Char(';')))
        statement.chop(1);
    qsizetype start = 0;
    while (start < statement.size() && statement.at(start).isSpace())
        ++start;
    return statement.mid(start);
}

QStringList asLogged(const QStringList &statements)
{
    QStringList out;
    for (const QString &statement : statements)
        out << asLogged(statement);
    return out;
}

const QString Lock = QStringLiteral("SELECT GET_LOCK(CONCAT('torder_room.co@', DATABASE()), 10) AS locked");
const QString Unlock = QStringLiteral("SELECT RELEASE_LOCK(CONCAT('torder_room.co@', DATABASE()))");

// The statements of one submission of the basket that fillBasket() makes, as logged.
QStringList oneSubmission(const QString &orderCode)
{
    return asLogged(QStringList{
        "select idkamar, namakamar, orderid from kamar where jual=1 and statuschekin=1 and namakamar = "
        "'VIP 3'",
        Lock,
        "BEGIN WORK",
        " SELECT MAX(RIGHT(co, 4)) AS id  FROM  torder_room  WHERE  (co LIKE 'RO240305%')",
        "INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES ('" + orderCode +
            "', 12,'2024-03-05 21:14:09', 'NO ICE', 1)",
        "INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) VALUES  ('" + orderCode +
            "', '41', 2,'INV-0815','LESS SUGAR');",
        "COMMIT",
        Unlock,
    });
}

TEST_F(OrderSubmitTest, TheRightCodePlacesTheOrderWithTheStatementsOfTheWorkedExample)
{
    testdb::runSql(databases.transactions(),
                   QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                                  "('RO2403050006', 12, '2024-03-05 20:00:00', '', 1);"));
    fillBasket();
    nextOrder();
    ASSERT_TRUE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(QRegularExpression("^[A-Z]{4}$").match(code()).hasMatch()) << code().toStdString();
    EXPECT_TRUE(panel->verify->AeVeryfy->text().isEmpty());

    // Typed in lower case, shown in capitals, and it matches.
    const testdb::ServerLog server;
    typeCode(code().toLower());
    EXPECT_EQ(panel->verify->AeVeryfy->text(), code());
    ok();

    EXPECT_EQ(server.statements(), oneSubmission(QStringLiteral("RO2403050007")));
    EXPECT_EQ(messages, QStringList{"Pesanan RO2403050007 terkirim"});
    EXPECT_FALSE(shown(panel->verify->PnlVerify));
    EXPECT_FALSE(shown(panel->PanelOrder));
    EXPECT_EQ(panel->vtorder.count(), 1) << "the basket stays until the next emenu";
    EXPECT_EQ(orderCodes(), (QStringList{"RO2403050006", "RO2403050007"}));
}

// Another tablet holds the numbering, so the order waits at the server; the guest taps
// OK again meanwhile. That tap starts nothing: once the numbering is free, one order is
// stored, with the statements of one submission.
TEST_F(OrderSubmitTest, ASecondOkWhileTheOrderIsOnItsWayStoresOneOrder)
{
    const QString lockName = QStringLiteral("CONCAT('torder_room.co@', DATABASE())");
    fillBasket();
    nextOrder();
    typeCode(code());
    ASSERT_EQ(testdb::query(databases.transactions(), "SELECT GET_LOCK(" + lockName + ", 0)").at(0).value(0),
              "1");
    const testdb::ServerLog server;
    press(panel->verify->AdvOK);
    bool waiting = false;
    for (int i = 0; i < 400 && !waiting; ++i) {
        waiting = !testdb::query(databases.transactions(),
                                 QStringLiteral("SELECT 1 FROM information_schema.PROCESSLIST WHERE "
                                                "INFO LIKE 'SELECT GET_LOCK%' AND ID <> CONNECTION_ID()"))
                       .empty();
        if (!waiting)
            QThread::msleep(25);
    }
    EXPECT_TRUE(waiting) << "the order never waited for the numbering";
    EXPECT_TRUE(panel->verify->submitting());
    EXPECT_NE(panel->verify->AdvOK->graphicsEffect(), nullptr) << "OK is dimmed";
    EXPECT_FALSE(window->isLocked()) << "only OK waits";
    press(panel->verify->AdvOK);

    testdb::query(databases.transactions(), "SELECT RELEASE_LOCK(" + lockName + ")");
    settle();
    EXPECT_EQ(orderCodes(), QStringList{"RO2403050001"});
    EXPECT_EQ(server.statements(), oneSubmission(QStringLiteral("RO2403050001")));
    EXPECT_EQ(messages, QStringList{"Pesanan RO2403050001 terkirim"});
    EXPECT_FALSE(panel->verify->submitting());
    EXPECT_EQ(panel->verify->AdvOK->graphicsEffect(), nullptr);
    EXPECT_FALSE(shown(panel->PanelOrder));
}

TEST_F(OrderSubmitTest, AWrongCodeTurnsTheEntryYellowAndSendsNothing)
{
    fillBasket();
    nextOrder();
    const QColor before = entryColour(panel->verify->AeVeryfy);
    EXPECT_NE(before, QColor(255, 255, 0));
    const QString wrong = code() == "ZZZZ" ? QStringLiteral("AAAA") : QStringLiteral("ZZZZ");
    {
        const testdb::ServerLog server;
        typeCode(wrong);
        ok();
        EXPECT_TRUE(server.statements().isEmpty()) << server.statements().join('\n').toStdString();
    }
    EXPECT_EQ(entryColour(panel->verify->AeVeryfy), QColor(255, 255, 0));
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(messages.isEmpty());

    // The guest types again against the same code.
    typeCode(code());
    ok();
    EXPECT_FALSE(shown(panel->PanelOrder));
    EXPECT_EQ(orderCodes(), QStringList{"RO2403050001"}) << "the first order of the day";
}

TEST_F(OrderSubmitTest, TheRightCodeWithAnEmptyBasketDoesNothing)
{
    nextOrder();
    const testdb::ServerLog server;
    typeCode(code());
    ok();
    EXPECT_TRUE(server.statements().isEmpty());
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(messages.isEmpty());

    // "Back" hides the verification and nothing else.
    tap(panel->verify->AdvBack);
    EXPECT_FALSE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(shown(panel->PanelOrder));
}

TEST_F(OrderSubmitTest, ARoomThatIsNotCheckedInIsToldSoAndNothingIsWritten)
{
    testdb::runSql(databases.transactions(),
                   QStringLiteral("UPDATE kamar SET statuschekin = 0 WHERE namakamar = 'VIP 3';"));
    fillBasket();
    nextOrder();
    typeCode(code());
    ok();
    EXPECT_EQ(messages, QStringList{"ROOM ANDA TIDAK CHECKIN"});
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(orderCodes().isEmpty());
}

TEST_F(OrderSubmitTest, ApostrophesReachTheServerDoubled)
{
    testdb::runSql(
        databases.transactions(),
        QStringLiteral("INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES "
                       "(15, 'JOE''S', 'INV''9', 1, 1);"));
    window->state.Sys_Room = QStringLiteral("JOE'S");
    tapRow(panel->AdvCategory, 0);
    tapImage(panel->AdvItem, 1);
    QTest::keyClicks(panel->detail->Catatan, "don't");
    tap(panel->detail->addOrder);
    panel->CattOrderan->setPlainText(QStringLiteral("JOE'S\nPARTY"));
    nextOrder();
    typeCode(code());

    const testdb::ServerLog server;
    ok();
    const QStringList statements = server.statements();
    SCOPED_TRACE(statements.join('\n').toStdString());
    EXPECT_TRUE(statements.contains("select idkamar, namakamar, orderid from kamar where jual=1 and "
                                    "statuschekin=1 and namakamar = 'JOE''S'"));
    EXPECT_TRUE(statements.contains("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                                    "('RO2403050001', 15,'2024-03-05 21:14:09', 'JOE''S\r\nPARTY', 1)"));
    EXPECT_TRUE(
        statements.contains(asLogged("INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) "
                                     "VALUES  ('RO2403050001', '41', 1,'INV''9','DON''T');")));
    EXPECT_EQ(testdb::query(databases.transactions(),
                            QStringLiteral("SELECT o.catatan, r.idorder, r.catatan FROM torder_room o "
                                           "JOIN torderroom_rinci r ON r.co = o.co")),
              (std::vector<QStringList>{{"JOE'S\r\nPARTY", "INV'9", "DON'T"}}));
}

// The server refuses the third line: the guest is told, nothing is kept, the basket and
// both panels stay, and the same order goes through once the server takes it.
TEST_F(OrderSubmitTest, AFailurePartWayIsShownAndWritesNothing)
{
    testdb::runSql(
        databases.transactions(),
        QStringLiteral("DELIMITER $$\n"
                       "CREATE TRIGGER refuse_third BEFORE INSERT ON torderroom_rinci FOR EACH ROW "
                       "IF NEW.idmenu = '42' THEN "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dapur tutup untuk item 42'; "
                       "END IF$$\nDELIMITER ;\n"));
    order(0, 1, 1, "");
    order(1, 0, 1, "");
    order(0, 0, 1, "");
    order(0, 2, 1, "");
    nextOrder();
    typeCode(code());
    ok();

    // The guest reads a sentence; the server's text is for the operator's log.
    EXPECT_EQ(messages, QStringList{"Pesanan belum terkirim, silakan coba lagi."});
    const QStringList logged = logEntries().filter("AdvOKClick ");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("Dapur tutup untuk item 42")) << logged[0].toStdString();
    EXPECT_TRUE(orderCodes().isEmpty());
    EXPECT_TRUE(
        testdb::query(databases.transactions(), QStringLiteral("SELECT * FROM torderroom_rinci")).empty());
    EXPECT_EQ(panel->vtorder.count(), 4);
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
    EXPECT_TRUE(shown(panel->PanelOrder));

    testdb::runSql(databases.transactions(), QStringLiteral("DROP TRIGGER refuse_third;"));
    ok();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.value(1), "Pesanan RO2403050001 terkirim");
    EXPECT_EQ(orderCodes(), QStringList{"RO2403050001"});
    EXPECT_FALSE(shown(panel->PanelOrder));
}

TEST_F(OrderSubmitTest, TheTenThousandthOrderOfTheDayIsRefusedWithAMessage)
{
    testdb::runSql(databases.transactions(),
                   QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                                  "('RO2403059999', 12, '2024-03-05 20:00:00', '', 1);"));
    fillBasket();
    nextOrder();
    typeCode(code());
    ok();
    EXPECT_EQ(messages, QStringList{"Pesanan hari ini sudah penuh, silakan hubungi operator."});
    EXPECT_EQ(orderCodes(), QStringList{"RO2403059999"});
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
}

// The transactions connection runs through a proxy that can cut it at a statement.
class OrderSubmitThroughProxy : public OrderSubmitTest
{
protected:
    QString transactionsServer() const override { return proxy.address(); }

    StallProxy proxy{testdb::host(), testdb::port()};
};

// The server committed, but its answer was lost, and so was the look-up after it: the
// guest learns that the order is not confirmed yet. OK again finds the order stored,
// confirms it, and stores nothing twice.
TEST_F(OrderSubmitThroughProxy, AnOrderWhoseOutcomeStaysOpenIsConfirmedByTheNextOkAndStoredOnce)
{
    fillBasket();
    nextOrder();
    typeCode(code());
    // The connection is open already (the menu was loaded), so this COMMIT is the order's.
    proxy.cutAt("COMMIT", StallProxy::Cut::AfterAnswer);
    proxy.cutAt("SELECT co FROM torder_room WHERE", StallProxy::Cut::BeforeRequest);
    ok();
    EXPECT_EQ(proxy.cutsLeft(), 0);
    EXPECT_EQ(messages, QStringList{"Pesanan belum bisa dipastikan, silakan coba lagi."});
    EXPECT_TRUE(shown(panel->verify->PnlVerify));
    const QStringList logged = logEntries().filter("AdvOKClick ");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("RO2403050001")) << logged[0].toStdString();

    ok();
    EXPECT_EQ(messages.value(1), "Pesanan RO2403050001 terkirim");
    EXPECT_EQ(orderCodes(), QStringList{"RO2403050001"});
    EXPECT_FALSE(shown(panel->PanelOrder));
}

// COMMIT outlives the statement's limit while the server commits it (or never does):
// the proxy holds it back until the retry reaches the numbering lock, or until after the
// retry gave up waiting for that lock. Whenever the commit lands, the order is stored
// once, and the guest never reads that it was not sent while it may be stored.
struct HeldCommit
{
    const char *name;
    StallProxy::Hold hold;
    // Released when the retry asks for the numbering lock; none: after the first OK.
    std::optional<StallProxy::Release> atLock;
};

void PrintTo(const HeldCommit &row, std::ostream *out)
{
    *out << row.name;
}

class OrderWithAHeldCommit : public OrderSubmitThroughProxy, public ::testing::WithParamInterface<HeldCommit>
{
};

TEST_P(OrderWithAHeldCommit, IsStoredOnceAndNeverReportedNotSent)
{
    using namespace std::chrono_literals;
    const HeldCommit &row = GetParam();
    fillBasket();
    nextOrder();
    typeCode(code());
    module->ADOTransaksi.setLimits(15, 2000ms);
    panel->verify->submitter().setLockWait(1);
    proxy.holdAt("COMMIT", row.hold);
    if (row.atLock)
        proxy.releaseHoldAt("GET_LOCK", *row.atLock);
    ok();
    if (!row.atLock) {
        proxy.releaseHold(StallProxy::Release::Deliver);
        panel->verify->submitter().setLockWait(10);
        ok();
    }
    EXPECT_FALSE(proxy.holdWaiting()) << "COMMIT was never held, or never released";

    const auto orders =
        testdb::query(databases.transactions(), "SELECT o.co, COUNT(r.co) FROM torder_room o "
                                                "LEFT JOIN torderroom_rinci r ON r.co = o.co GROUP BY o.co");
    EXPECT_EQ(orders, (std::vector<QStringList>{{"RO2403050001", "1"}}));
    EXPECT_TRUE(messages.filter("belum terkirim").isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages.value(messages.size() - 1), "Pesanan RO2403050001 terkirim");
}

INSTANTIATE_TEST_SUITE_P(
    CommitLands, OrderWithAHeldCommit,
    ::testing::Values(HeldCommit{"before_the_look_up", StallProxy::Hold::Answer, StallProxy::Release::Drop},
                      HeldCommit{"during_the_lock_wait", StallProxy::Hold::Request,
                                 StallProxy::Release::Deliver},
                      HeldCommit{"after_the_lock_time_out", StallProxy::Hold::Request, std::nullopt},
                      HeldCommit{"never", StallProxy::Hold::Request, StallProxy::Release::Drop}),
    [](const ::testing::TestParamInfo<HeldCommit> &info) { return std::string(info.param.name); });

} // namespace
