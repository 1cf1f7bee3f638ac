// The look-ups around pairing and the now-playing display: remote_room on the
// authentification database, CekRoom_id, SelectLaguView and ViewKategori on the songs
// database.
#include "app_session.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

using sqltest::AppSession;
using sqltest::Rows;

namespace {

// db is a member, so each test constructs its own FreshDatabases; SetUp skips the test when no
// server is configured.
class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
    }

    testdb::FreshDatabases db;
};

TEST_F(LookupTest, PairingCodeGivesRoomAndPlayerOnlyWhenItMatchesExactly)
{
    // The second code holds a quote, written as '' in the SQL text, so the stored code is 12'34
    // and the later call quotes it the same way.
    testdb::runSql(
        db.authentification(),
        QStringLiteral("INSERT INTO remote (kode, idroom, port, channel, ip_address) VALUES "
                       "('318264', 7, 40007, 'A2', '192.168.10.7'), ('12''34', 8, 40008, '', '127.0.0.1');"));
    AppSession session(db.authentification());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();

    const Rows found = session.call(QStringLiteral("remote_room('318264');"));
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    EXPECT_EQ(found.columns, (QStringList{"idroom", "port", "channel", "ip_address"}));
    ASSERT_EQ(found.size(), 1u);
    // Values keep their stored types, so the whole row compares against ints and strings in the
    // procedure's column order.
    EXPECT_EQ(found.values[0], (QVariantList{7, 40007, "A2", "192.168.10.7"}));

    const Rows quoted = session.call(QStringLiteral("remote_room('12''34');"));
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted.value(0, "idroom").toInt(), 8);

    // Each variant differs from a stored code by being empty, unknown, padded on either side, one
    // digit short or long, or a LIKE pattern. All must succeed with no row, so only an exact match
    // finds a room.
    for (const char *code : {"''", "'999999'", "'318264 '", "' 318264'", "'31826'", "'3182645'", "'318%'"}) {
        SCOPED_TRACE(code);
        const Rows none = session.call(QStringLiteral("remote_room(%1);").arg(QLatin1String(code)));
        ASSERT_TRUE(none.ok()) << none.error.toStdString();
        EXPECT_EQ(none.size(), 0u);
    }
}

TEST_F(LookupTest, RoomStatusByIdAndNoRowForAnUnknownRoom)
{
    // Room 3 is active, with a start time and a user; room 4 has status 0, two players and no
    // start time.
    testdb::runSql(
        db.songs(),
        QStringLiteral("INSERT INTO room (id, namaroom, status, players, jam, durasi, `user`) VALUES "
                       "(3, 'VIP 3', 1, 1, '2024-03-05 19:30:00', 150, 'RANI'),"
                       "(4, 'DELUXE 4', 0, 2, NULL, 0, '');"));
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();

    // The tablet sends this call without a semicolon.
    const Rows active = session.call(QStringLiteral("CekRoom_id(3)"));
    ASSERT_TRUE(active.ok()) << active.error.toStdString();
    EXPECT_EQ(active.columns, (QStringList{"status", "players", "jam", "durasi", "namaroom", "user"}));
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.value(0, "status").toInt(), 1);
    EXPECT_EQ(active.value(0, "players").toInt(), 1);
    // The ISO text compares date and time to the second.
    EXPECT_EQ(active.value(0, "jam").toDateTime().toString(Qt::ISODate), "2024-03-05T19:30:00");
    EXPECT_EQ(active.value(0, "durasi").toInt(), 150);
    EXPECT_EQ(active.value(0, "namaroom").toString(), "VIP 3");
    EXPECT_EQ(active.value(0, "user").toString(), "RANI");

    const Rows idle = session.call(QStringLiteral("CekRoom_id(4)"));
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle.value(0, "players").toInt(), 2) << "other values pass through for the tablet to judge";
    // A NULL column stays null in the row instead of becoming an empty or zero value.
    EXPECT_TRUE(idle.value(0, "jam").isNull());

    // Zero, an id with no row and a negative id all give an empty result, not an error.
    for (const char *id : {"0", "5", "-3"}) {
        SCOPED_TRACE(id);
        const Rows none = session.call(QStringLiteral("CekRoom_id(%1)").arg(QLatin1String(id)));
        ASSERT_TRUE(none.ok()) << none.error.toStdString();
        EXPECT_EQ(none.size(), 0u);
    }
}

TEST_F(LookupTest, SongViewGivesTitleAndArtistOfOneSong)
{
    // Han text in both columns checks that non-Latin text survives the round trip through the
    // session.
    testdb::runSql(db.songs(),
                   QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                                  "VALUES (1021, '月亮代表', '周小龙', 3, 1, '2020-01-01'),"
                                  " (1022, 'OTHER', 'SOMEONE', 2, 1, '2020-01-01');"));
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();

    const Rows song = session.call(QStringLiteral("SelectLaguView(1021)"));
    ASSERT_TRUE(song.ok()) << song.error.toStdString();
    EXPECT_EQ(song.columns, (QStringList{"judul", "artis"}));
    ASSERT_EQ(song.size(), 1u);
    EXPECT_EQ(song.values[0], (QVariantList{QString::fromUtf8("月亮代表"), QString::fromUtf8("周小龙")}));

    // An id without a song gives no row.
    EXPECT_EQ(session.call(QStringLiteral("SelectLaguView(5)")).size(), 0u);
}

TEST_F(LookupTest, CategoriesAreTheTwelveTheTabletLabels)
{
    // Nothing is inserted here, so the twelve categories must already be present in a freshly
    // created songs database.
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
    const Rows rows = session.call(QStringLiteral("ViewKategori;"));
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.columns, (QStringList{"golongan", "idgolongan"}));
    // column() turns the numeric ids into text, so they are compared as strings, and the expected
    // lists fix the order in which the procedure returns them.
    EXPECT_EQ(rows.column("idgolongan"),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(rows.column("golongan"),
              (QStringList{"INDONESIA", "WESTERN", "MANDARIN", "DAERAH", "CHILDREN", "MALAYSIA", "INDIA",
                           "JEPANG", "KOREA", "ROHANI", "HOUSE MUSIC", "EDM"}));
}

} // namespace
