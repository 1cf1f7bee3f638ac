// The transactions database as the tablet uses it: the menu procedures, the operator
// call, the order statements it writes itself, and the song request table.
#include "app_session.h"
#include "test_database.h"

#include <gtest/gtest.h>

using sqltest::AppSession;
using sqltest::Rows;

namespace {

// Each test runs on a session opened on its own transactions database.
class TransactionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
        // Created only after the skip check, hence held through unique_ptr rather than as a plain
        // member; declared after db, it is destroyed before db.
        session = std::make_unique<AppSession>(db.transactions());
        ASSERT_TRUE(session->isOpen()) << session->openError().toStdString();
    }

    testdb::FreshDatabases db;
    std::unique_ptr<AppSession> session;
};

TEST_F(TransactionsTest, MenuCategoriesAndTheAvailableItemsOfOne)
{
    // Item 43 has tersedia 0 and item 51 is in category 2, so category 1 must list only 41 and 42.
    testdb::runSql(db.transactions(),
                   QStringLiteral("INSERT INTO kategori (id, kategori) VALUES (1, 'MAKANAN'), (2, 'MINUMAN');"
                                  "INSERT INTO menu (idmenu, menu, hargajual, idkategori, tersedia) VALUES "
                                  "('41', 'NASI GORENG', 15000, 1, 1), ('42', 'AYAM BAKAR', 12500.60, 1, 1),"
                                  "('43', 'SOLD OUT SOUP', 9000, 1, 0), ('51', 'ES TEH', 5000, 2, 1);"));

    const Rows categories = session->call(QStringLiteral("ViewCategoryMenu;"));
    ASSERT_TRUE(categories.ok()) << categories.error.toStdString();
    // Column order matters: the check is on the full column list, not just the names.
    EXPECT_EQ(categories.columns, (QStringList{"kategori", "id"}));
    EXPECT_EQ(categories.column("kategori"), (QStringList{"MAKANAN", "MINUMAN"}));
    EXPECT_EQ(categories.column("id"), (QStringList{"1", "2"}));

    const Rows items = session->call(QStringLiteral("ViewItemMenu(1);"));
    ASSERT_TRUE(items.ok()) << items.error.toStdString();
    EXPECT_EQ(items.columns, (QStringList{"menu", "hargajual", "idmenu"}));
    // Items come in name order, so AYAM BAKAR (42) comes before NASI GORENG (41).
    EXPECT_EQ(items.column("menu"), (QStringList{"AYAM BAKAR", "NASI GORENG"}));
    EXPECT_EQ(items.column("idmenu"), (QStringList{"42", "41"}));
    bool isNumber = false;
    EXPECT_DOUBLE_EQ(items.value(0, "hargajual").toDouble(&isNumber), 12500.60);
    EXPECT_TRUE(isNumber);

    // No category 9 exists, so no items come back.
    EXPECT_EQ(session->call(QStringLiteral("ViewItemMenu(9);")).size(), 0u);
}

TEST_F(TransactionsTest, OperatorCallsAreRecordedWithTheirKindAndTime)
{
    // The doubled apostrophe in 'JOE''S ROOM' is stored as JOE'S ROOM.
    ASSERT_TRUE(session->call(QStringLiteral("Caller('VIP 3',1);")).ok());
    ASSERT_TRUE(session->call(QStringLiteral("Caller('JOE''S ROOM',2);")).ok());
    // Kind 3 must be refused and leave no row, which is why the table holds exactly two.
    const Rows refused = session->call(QStringLiteral("Caller('VIP 3',3);"));
    EXPECT_FALSE(refused.ok());

    // The last column is 1 when waktu lies within the last minute, which shows the server set the
    // time, since Caller is given none.
    const auto rows = testdb::query(
        db.transactions(), QStringLiteral("SELECT namaroom, jenis, status, waktu > NOW() - INTERVAL 1 MINUTE "
                                          "FROM caller ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"VIP 3", "1", "0", "1"}));
    EXPECT_EQ(rows[1], (QStringList{"JOE'S ROOM", "2", "0", "1"}));
}

// The tablet's own order statements, byte for byte, with the example's values.
TEST_F(TransactionsTest, OrderStatementsFindTheRoomNumberTheOrderAndWriteIt)
{
    testdb::runSql(
        db.transactions(),
        QStringLiteral("INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES "
                       "(12, 'VIP 3', 'INV-0815', 1, 1), (13, 'VIP 4', 'INV-0816', 1, 0),"
                       "(14, 'VIP 5', 'INV-0817', 0, 1), (15, 'JOE''S', 'INV-0818', 1, 1);"
                       "INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                       "('RO2403050006', 13, '2024-03-05 20:00:00', '', 1),"
                       "('RO2403040031', 13, '2024-03-04 20:00:00', '', 1);"));
    // Takes the room name already quoted, the way the tablet's statement ends; VIP 4 fails on
    // statuschekin 0 and VIP 5 on jual 0.
    const auto checkedIn = [&](const QString &quotedRoom) {
        return session->exec(QStringLiteral("select idkamar, namakamar, orderid from kamar where jual=1 and "
                                            "statuschekin=1 and namakamar = ") +
                             quotedRoom);
    };
    const Rows room = checkedIn(QStringLiteral("'VIP 3'"));
    ASSERT_EQ(room.size(), 1u) << room.error.toStdString();
    EXPECT_EQ(room.value(0, "idkamar").toInt(), 12);
    EXPECT_EQ(room.value(0, "orderid").toString(), "INV-0815");
    EXPECT_EQ(checkedIn(QStringLiteral("'JOE''S'")).size(), 1u);
    EXPECT_EQ(checkedIn(QStringLiteral("'VIP 4'")).size(), 0u) << "not checked in";
    EXPECT_EQ(checkedIn(QStringLiteral("'VIP 5'")).size(), 0u) << "not in service";

    // The day 240305 makes the pattern 'RO240305%', which matches RO2403050006 but not
    // RO2403040031, so MAX of the last four characters is 0006; for 240306 nothing matches and MAX
    // gives NULL.
    const auto highest = [&](const QString &day) {
        const Rows rows = session->exec(
            QStringLiteral(" SELECT MAX(RIGHT(co, 4)) AS id  FROM  torder_room  WHERE  (co LIKE 'RO%1%')")
                .arg(day));
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        return rows.value(0, "id");
    };
    EXPECT_EQ(highest("240305").toString(), "0006");
    EXPECT_TRUE(highest("240306").isNull()) << "no order that day";

    // The note carries a real CR LF pair and a doubled apostrophe, and the SELECT below expects
    // both back unchanged.
    const Rows header = session->exec(
        QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) "
                       "VALUES ('RO2403050007', 12,'2024-03-05 21:14:09', 'NO ICE\r\nJOE''S', 1)"));
    ASSERT_TRUE(header.ok()) << header.error.toStdString();
    const Rows line =
        session->exec(QStringLiteral("INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) "
                                     "VALUES  ('RO2403050007', '41', 2,'INV-0815','LESS SUGAR');"));
    ASSERT_TRUE(line.ok()) << line.error.toStdString();
    // The new header raises the day's highest number from 0006 to 0007.
    EXPECT_EQ(highest("240305").toString(), "0007");

    // jamorder is cast to CHAR so the stored datetime compares as text.
    EXPECT_EQ(
        testdb::query(db.transactions(), QStringLiteral("SELECT idroom, CAST(jamorder AS CHAR), catatan, "
                                                        "status FROM torder_room WHERE co='RO2403050007'")),
        (std::vector<QStringList>{{"12", "2024-03-05 21:14:09", "NO ICE\r\nJOE'S", "1"}}));
    EXPECT_EQ(testdb::query(db.transactions(),
                            QStringLiteral("SELECT co, idmenu, qty, idorder, catatan FROM torderroom_rinci")),
              (std::vector<QStringList>{{"RO2403050007", "41", "2", "INV-0815", "LESS SUGAR"}}));
}

// Two tablets that drew the same number: the second one's order must fail, not merge
// into the first.
TEST_F(TransactionsTest, AnOrderCodeCanBeWrittenOnlyOnce)
{
    // %1 takes the room id, so both inserts share the order code RO2403050007.
    const QString insert = QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) "
                                          "VALUES ('RO2403050007', %1,'2024-03-05 21:14:09', '', 1)");
    ASSERT_TRUE(session->exec(insert.arg(12)).ok());
    const Rows second = session->exec(insert.arg(13));
    EXPECT_FALSE(second.ok());
    // The error must name a duplicate, so the refusal comes from the repeated code and not from
    // some other failure.
    EXPECT_TRUE(second.error.contains("Duplicate")) << second.error.toStdString();

    // No torder_room row has this code, and the line must be refused.
    const Rows orphan =
        session->exec(QStringLiteral("INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) "
                                     "VALUES  ('RO2403059999', '41', 2,'INV-0815','');"));
    EXPECT_FALSE(orphan.ok()) << "an order line needs its order";
}

TEST_F(TransactionsTest, SongRequestsHoldFivePairsAndTheirTime)
{
    // All five title and artist pairs are filled; the fifth uses Han characters, so UTF-8 must
    // survive the round trip.
    const Rows insert = session->exec(QStringLiteral(
        "INSERT INTO song_request (namaroom, nama, email, telp, judul1, artis1, judul2, artis2, judul3, "
        "artis3, "
        "judul4, artis4, judul5, artis5) VALUES ('VIP 3', 'RANI', 'rani@example.com', '08123456789', "
        "'T1', 'A1', 'T2', 'A2', 'T3', 'A3', 'T4', 'A4', '月亮', '周')"));
    ASSERT_TRUE(insert.ok()) << insert.error.toStdString();
    // waktu is not in the insert and must come back within the last minute.
    EXPECT_EQ(
        testdb::query(db.transactions(),
                      QStringLiteral("SELECT namaroom, judul5, artis5, waktu > NOW() - INTERVAL 1 MINUTE "
                                     "FROM song_request")),
        (std::vector<QStringList>{{"VIP 3", QString::fromUtf8("月亮"), QString::fromUtf8("周"), "1"}}));
}

} // namespace
