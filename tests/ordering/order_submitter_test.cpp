// Numbering and writing an order on the real server: the day's sequence, the refused
// 10,000th order, all-or-nothing writing, and a code taken by a writer that does not
// wait for the numbering lock.
#include "data/db_error.h"
#include "ordering/guest_messages.h"
#include "submitter_fixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <thread>

namespace {

using OrderSubmitterTest = SubmitterFixture;

TEST_F(OrderSubmitterTest, TheSequenceRunsPerDayOverAllRooms)
{
    struct Case
    {
        QStringList existing;
        QString next;
    };
    const Case cases[] = {
        {{}, "RO2403050001"},
        {{"RO2403050009"}, "RO2403050010"},
        // Other days do not count, whatever their numbers.
        {{"RO2403040031", "RO2403060044", "RO2403050002"}, "RO2403050003"},
        {{"RO2403050099", "RO2403050100"}, "RO2403050101"},
        {{"RO2403059998"}, "RO2403059999"},
    };
    basket.add("41", 2, "LESS SUGAR", "NASI GORENG");
    OrderSubmitter submitter(*module, &march5);
    for (const Case &c : cases) {
        testdb::runSql(databases.transactions(), "DELETE FROM torderroom_rinci; DELETE FROM torder_room;");
        addOrders(c.existing);
        const OrderSubmitter::Outcome outcome = submitter.submit("VIP 3", "NO ICE", basket);
        EXPECT_TRUE(outcome.stored());
        EXPECT_EQ(outcome.orderCode(), c.next) << c.existing.join(' ').toStdString();
        EXPECT_TRUE(orderCodes().contains(c.next));
    }
}

TEST_F(OrderSubmitterTest, TheTenThousandthOrderOfADayIsRefusedAndNothingIsWritten)
{
    addOrders({"RO2403059999", "RO2403040001"});
    basket.add("41", 2, "", "NASI GORENG");
    OrderSubmitter submitter(*module, &march5);
    try {
        submitter.submit("VIP 3", "", basket);
        FAIL() << "a fifth digit was written";
    } catch (const roomdeck::GuestFailure &failure) {
        EXPECT_EQ(failure.sentence(), guestmessage::OrdersFullToday);
        EXPECT_EQ(failure.message(), "Every order number of 240305 is used");
    }
    EXPECT_EQ(orderCodes(), (QStringList{"RO2403040001", "RO2403059999"}));
    EXPECT_EQ(lineCount(), 0);

    // The next day starts again at 0001.
    submitter.setClock([] { return march5().addDays(1); });
    EXPECT_EQ(submitter.submit("VIP 3", "", basket).orderCode(), "RO2403060001");
}

// The server refuses the third line: the header and the first two lines go too, and the
// same order goes through once the server takes it.
TEST_F(OrderSubmitterTest, AFailurePartWayWritesNothing)
{
    testdb::runSql(databases.transactions(),
                   "DELIMITER $$\n"
                   "CREATE TRIGGER refuse_soldout BEFORE INSERT ON torderroom_rinci FOR EACH ROW "
                   "IF NEW.idmenu = 'SOLDOUT' THEN "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Item SOLDOUT is sold out'; END IF$$\n"
                   "DELIMITER ;\n");
    addOrders({"RO2403050006"});
    basket.add("41", 2, "", "NASI GORENG");
    basket.add("51", 1, "", "ES TEH");
    basket.add("SOLDOUT", 1, "", "SOP BUNTUT");
    basket.add("52", 1, "", "ES JERUK");
    OrderSubmitter submitter(*module, &march5);

    try {
        submitter.submit("VIP 3", "NO ICE", basket);
        FAIL() << "the refused line went unnoticed";
    } catch (const DbError &error) {
        EXPECT_TRUE(error.message().contains("Item SOLDOUT is sold out")) << error.what();
    }
    EXPECT_EQ(orderCodes(), (QStringList{"RO2403050006"}));
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(basket.count(), 4);

    testdb::runSql(databases.transactions(), "DROP TRIGGER refuse_soldout;");
    EXPECT_EQ(submitter.submit("VIP 3", "NO ICE", basket).orderCode(), "RO2403050007");
    EXPECT_EQ(lineCount(), 4);
}

TEST_F(OrderSubmitterTest, ARoomThatIsNotCheckedInGetsNoOrder)
{
    testdb::runSql(databases.transactions(),
                   "INSERT INTO kamar (namakamar, orderid, jual, statuschekin) VALUES "
                   "('VIP 4', 'A', 1, 0), ('VIP 5', 'B', 0, 1), ('TWIN', 'C', 1, 1), ('TWIN', 'D', 1, 1);");
    basket.add("41", 1, "", "NASI GORENG");
    OrderSubmitter submitter(*module, &march5);
    for (const char *room : {"VIP 4", "VIP 5", "TWIN", "NOWHERE", ""}) {
        const OrderSubmitter::Outcome outcome = submitter.submit(room, "", basket);
        EXPECT_EQ(outcome.status, OrderSubmitter::Outcome::Status::NotCheckedIn) << room;
        EXPECT_TRUE(outcome.orderCode().isEmpty());
    }
    EXPECT_TRUE(orderCodes().isEmpty());
    EXPECT_TRUE(submitter.submit("JOE'S", "", basket).stored()) << "an apostrophe in the name is matched";
}

// A writer outside the lock (another program, an older tablet) holds RO…0001 in an open
// transaction: the submitter, which cannot see it yet, draws the same code, waits on the
// unique key, is refused once the rival commits, and numbers the order again.
TEST_F(OrderSubmitterTest, ACodeTakenByAWriterWithoutTheLockIsNumberedAgain)
{
    basket.add("41", 1, "", "NASI GORENG");
    QString code;
    QString failure;
    {
        QSqlDatabase rival = QSqlDatabase::addDatabase("QMYSQL", "rival-writer");
        rival.setHostName(testdb::host());
        rival.setPort(testdb::port());
        rival.setUserName(testdb::appUser());
        rival.setPassword(testdb::appPassword());
        rival.setDatabaseName(databases.transactions());
        ASSERT_TRUE(rival.open()) << rival.lastError().text().toStdString();
        ASSERT_TRUE(rival.transaction());
        QSqlQuery insert(rival);
        ASSERT_TRUE(insert.exec("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                                "('RO2403050001', 15, '2024-03-05 21:14:00', 'RIVAL', 1)"))
            << insert.lastError().text().toStdString();

        std::thread tablet([&] {
            try {
                OrderSubmitter submitter(*module, &march5);
                code = submitter.submit("VIP 3", "", basket).orderCode();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            module->releaseThreadConnections();
        });
        // The rival commits once the tablet's header insert waits on the rival's row.
        bool waiting = false;
        for (int i = 0; i < 400 && !waiting; ++i) {
            waiting = !rows("SELECT 1 FROM information_schema.PROCESSLIST WHERE "
                            "INFO LIKE 'INSERT INTO torder_room%RO2403050001%' AND ID <> CONNECTION_ID()")
                           .empty();
            if (!waiting)
                QThread::msleep(25);
        }
        EXPECT_TRUE(waiting) << "the tablet never waited on the rival's row";
        EXPECT_TRUE(rival.commit());
        tablet.join();
        insert.finish();
    }
    QSqlDatabase::removeDatabase("rival-writer");

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(code, "RO2403050002");
    EXPECT_EQ(rows("SELECT co, idroom FROM torder_room ORDER BY co"),
              (std::vector<QStringList>{{"RO2403050001", "15"}, {"RO2403050002", "12"}}));
}

// Another tablet holds the numbering for longer than the tablet waits: nothing is written
// and the guest is asked to try again, which works once the numbering is free.
TEST_F(OrderSubmitterTest, ANumberingHeldTooLongRefusesTheOrder)
{
    const QString lockName = QStringLiteral("CONCAT('torder_room.co@', DATABASE())");
    ASSERT_EQ(rows("SELECT GET_LOCK(" + lockName + ", 0)").at(0).value(0), "1");
    basket.add("41", 1, "", "NASI GORENG");
    OrderSubmitter submitter(*module, &march5);
    submitter.setLockWait(1);
    try {
        submitter.submit("VIP 3", "", basket);
        FAIL() << "numbered without the lock";
    } catch (const roomdeck::GuestFailure &failure) {
        EXPECT_EQ(failure.sentence(), guestmessage::ServerBusy);
    }
    EXPECT_TRUE(orderCodes().isEmpty());

    rows("SELECT RELEASE_LOCK(" + lockName + ")");
    EXPECT_EQ(submitter.submit("VIP 3", "", basket).orderCode(), "RO2403050001");
}

} // namespace
