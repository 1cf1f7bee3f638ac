// The room playlist: ListPlayList, SavePlaylist, DeleteLaguPlaylist, GantiUrutanPlaylist
// and the tablet's own renumbering statements for "priority", as the tablet calls them.
#include "app_session.h"
#include "test_database.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using sqltest::AppSession;
using sqltest::Rows;

namespace {

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

class PlaylistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
        testdb::runSql(
            db.songs(),
            QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                           "VALUES (1, 'SONG V', 'ARTIST V', 2, 1, '2024-01-01'),"
                           " (2, 'SONG W', 'ARTIST W', 2, 1, '2024-01-01'),"
                           " (3, 'SONG X', 'ARTIST X', 2, 1, '2024-01-01'),"
                           " (4, 'SONG Y', 'ARTIST Y', 2, 1, '2024-01-01'),"
                           " (5, 'SONG Z', 'ARTIST Z', 2, 1, '2024-01-01');"));
        session = std::make_unique<AppSession>(db.songs());
        ASSERT_TRUE(session->isOpen()) << session->openError().toStdString();
    }

    Rows list(const QString &room)
    {
        return session->call(QStringLiteral("ListPlayList(%1);").arg(quoted(room)));
    }

    // The titles of the room's playlist in the order listed.
    QStringList titles(const QString &room) { return list(room).column("judul"); }

    void save(int song, const QString &room, const QString &key)
    {
        const Rows rows =
            session->call(QStringLiteral("SavePlaylist(%1,%2,%3);").arg(song).arg(quoted(room), quoted(key)));
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    }

    // Songs 1..5 (V..Z) in that order, keys KV..KZ.
    void fillVtoZ(const QString &room)
    {
        const QStringList keys{"KV", "KW", "KX", "KY", "KZ"};
        for (int i = 0; i < 5; ++i)
            save(i + 1, room, keys[i]);
    }

    int entryId(const QString &room, int position)
    {
        return list(room).value(position, "idplaylist").toInt();
    }

    testdb::FreshDatabases db;
    std::unique_ptr<AppSession> session;
};

TEST_F(PlaylistTest, SavedSongsAreListedInTheOrderAddedWithTheirKeys)
{
    save(3, "VIP 1", "A1B2C3");
    save(1, "VIP 1", "D4E5F6");
    save(3, "VIP 1", "G7H8I9"); // the same song twice: two entries
    save(2, "VIP 2", "J0K1L2");

    const Rows rows = list("VIP 1");
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.columns, (QStringList{"judul", "artis", "idplaylist", "idlagu", "ukey"}));
    EXPECT_EQ(rows.column("judul"), (QStringList{"SONG X", "SONG V", "SONG X"}));
    EXPECT_EQ(rows.column("artis"), (QStringList{"ARTIST X", "ARTIST V", "ARTIST X"}));
    EXPECT_EQ(rows.column("idlagu"), (QStringList{"3", "1", "3"}));
    EXPECT_EQ(rows.column("ukey"), (QStringList{"A1B2C3", "D4E5F6", "G7H8I9"}));
    const QStringList entries = rows.column("idplaylist");
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()).size(), 3) << "entry ids must tell entries apart";
    EXPECT_EQ(titles("VIP 2"), QStringList{"SONG W"});
}

TEST_F(PlaylistTest, UnknownRoomHasNoRows)
{
    fillVtoZ("VIP 1");
    const Rows rows = list("NO SUCH ROOM");
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.size(), 0u);
}

TEST_F(PlaylistTest, RoomNamesWithApostrophesAndOtherScripts)
{
    save(1, "JOE'S ROOM", "K1");
    save(2, QString::fromUtf8("房间 七"), "K2");
    EXPECT_EQ(titles("JOE'S ROOM"), QStringList{"SONG V"});
    EXPECT_EQ(titles(QString::fromUtf8("房间 七")), QStringList{"SONG W"});
}

TEST_F(PlaylistTest, SavingASongThatIsNotInTheCatalogueFailsAndAddsNothing)
{
    const Rows rows = session->call(QStringLiteral("SavePlaylist(999,'VIP 1','K1');"));
    EXPECT_FALSE(rows.ok());
    EXPECT_TRUE(rows.error.contains("999")) << rows.error.toStdString();
    EXPECT_EQ(list("VIP 1").size(), 0u);
}

TEST_F(PlaylistTest, EntryWhoseSongLeftTheCatalogueStillShows)
{
    fillVtoZ("VIP 1");
    testdb::runSql(db.songs(), QStringLiteral("DELETE FROM lagu WHERE idlagu = 2;"));
    const Rows rows = list("VIP 1");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.value(1, "idlagu").toInt(), 2);
    EXPECT_EQ(rows.value(1, "judul").toString(), QString(""));
}

TEST_F(PlaylistTest, DeleteRemovesOnlyThatEntryOfThatRoom)
{
    fillVtoZ("VIP 1");
    fillVtoZ("VIP 2");
    const int x = entryId("VIP 1", 2);
    ASSERT_EQ(entryId("VIP 2", 2), x) << "the fixture wants the same entry ids in both rooms";

    ASSERT_TRUE(session->call(QStringLiteral("DeleteLaguPlaylist(%1,'VIP 1');").arg(x)).ok());
    EXPECT_EQ(titles("VIP 1"), (QStringList{"SONG V", "SONG W", "SONG Y", "SONG Z"}));
    EXPECT_EQ(titles("VIP 2"), (QStringList{"SONG V", "SONG W", "SONG X", "SONG Y", "SONG Z"}));

    // An entry id that is no longer there changes nothing.
    ASSERT_TRUE(session->call(QStringLiteral("DeleteLaguPlaylist(%1,'VIP 1');").arg(x)).ok());
    EXPECT_EQ(list("VIP 1").size(), 4u);

    // Removing the only entry empties the list; a song added afterwards is listed.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(
            session->call(QStringLiteral("DeleteLaguPlaylist(%1,'VIP 1');").arg(entryId("VIP 1", 0))).ok());
    EXPECT_EQ(list("VIP 1").size(), 0u);
    save(4, "VIP 1", "NEW");
    EXPECT_EQ(titles("VIP 1"), QStringList{"SONG Y"});
}

// "up" and "down" swap the selected entry with its neighbour.
TEST_F(PlaylistTest, SwapExchangesTheTwoEntriesPlaces)
{
    fillVtoZ("VIP 1");
    fillVtoZ("VIP 2");
    const auto swap = [&](int a, int b, const QString &room) {
        const Rows rows =
            session->call(QStringLiteral("GantiUrutanPlaylist(%1,%2,%3);").arg(a).arg(b).arg(quoted(room)));
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    };

    swap(entryId("VIP 1", 2), entryId("VIP 1", 1), "VIP 1"); // X up
    EXPECT_EQ(titles("VIP 1"), (QStringList{"SONG V", "SONG X", "SONG W", "SONG Y", "SONG Z"}));

    swap(entryId("VIP 1", 1), entryId("VIP 1", 2), "VIP 1"); // X down again
    EXPECT_EQ(titles("VIP 1"), (QStringList{"SONG V", "SONG W", "SONG X", "SONG Y", "SONG Z"}));

    swap(entryId("VIP 1", 4), entryId("VIP 1", 3), "VIP 1"); // the last one up
    EXPECT_EQ(titles("VIP 1"), (QStringList{"SONG V", "SONG W", "SONG X", "SONG Z", "SONG Y"}));

    // Unknown entry, or one entry with itself: nothing moves.
    swap(entryId("VIP 1", 0), 9999, "VIP 1");
    swap(entryId("VIP 1", 0), entryId("VIP 1", 0), "VIP 1");
    EXPECT_EQ(titles("VIP 1"), (QStringList{"SONG V", "SONG W", "SONG X", "SONG Z", "SONG Y"}));

    // The other room, holding the same entry ids, is untouched by all of it.
    EXPECT_EQ(titles("VIP 2"), (QStringList{"SONG V", "SONG W", "SONG X", "SONG Y", "SONG Z"}));
}

// The tablet's "priority": its own statements, sent exactly as it writes them.
class PriorityMove
{
public:
    PriorityMove(AppSession &session, const QString &room) : m_session(session), m_room(quoted(room)) {}

    void run(const QStringList &listedKeys, int chosen)
    {
        exec(QStringLiteral("UPDATE playlist SET idplaylist=1000 WHERE  namaroom=%1 and idplaylist=0;")
                 .arg(m_room));
        exec(QStringLiteral("UPDATE playlist SET idplaylist=0 WHERE  namaroom=%1 and ukey=%2;")
                 .arg(m_room, quoted(listedKeys[chosen])));
        for (int p = 0; p < listedKeys.size(); ++p) {
            const Rows found =
                exec(QStringLiteral("select  ukey from playlist  WHERE  namaroom=%1 and ukey=%2 and "
                                    "not(idplaylist=0) order by idplaylist asc;")
                         .arg(m_room, quoted(listedKeys[p])));
            if (found.size() > 0)
                exec(QStringLiteral("UPDATE playlist SET idplaylist=%1 WHERE  namaroom=%2 and ukey=%3;")
                         .arg(p + 10)
                         .arg(m_room, quoted(found.value(0, "ukey").toString())));
        }
    }

private:
    Rows exec(const QString &statement)
    {
        const Rows rows = m_session.exec(statement);
        EXPECT_TRUE(rows.ok()) << statement.toStdString() << ": " << rows.error.toStdString();
        return rows;
    }

    AppSession &m_session;
    QString m_room;
};

TEST_F(PlaylistTest, PriorityStatementsMoveTheEntryToTheTopAndKeepTheRestInOrder)
{
    fillVtoZ("VIP 1");
    PriorityMove priority(*session, "VIP 1");

    priority.run(list("VIP 1").column("ukey"), 2); // X
    Rows rows = list("VIP 1");
    EXPECT_EQ(rows.column("judul"), (QStringList{"SONG X", "SONG V", "SONG W", "SONG Y", "SONG Z"}));
    EXPECT_EQ(rows.column("idplaylist"), (QStringList{"0", "10", "11", "13", "14"}));

    // Again, with an entry already at 0: it is parked at 1000, then renumbered.
    priority.run(rows.column("ukey"), 2); // W
    rows = list("VIP 1");
    EXPECT_EQ(rows.column("judul"), (QStringList{"SONG W", "SONG X", "SONG V", "SONG Y", "SONG Z"}));
    EXPECT_EQ(rows.column("idplaylist"), (QStringList{"0", "10", "11", "13", "14"}));

    // Songs added afterwards go to the end; swapping and deleting work on the new numbers.
    save(5, "VIP 1", "KNEW");
    ASSERT_TRUE(session->call(QStringLiteral("GantiUrutanPlaylist(0,10,'VIP 1');")).ok());
    ASSERT_TRUE(session->call(QStringLiteral("DeleteLaguPlaylist(13,'VIP 1');")).ok());
    rows = list("VIP 1");
    EXPECT_EQ(rows.column("judul"), (QStringList{"SONG X", "SONG W", "SONG V", "SONG Z", "SONG Z"}));
    EXPECT_EQ(rows.column("ukey").last(), "KNEW");
}

} // namespace

// The rows take 'R1' and 'r1 ' for one room (the column's collation ignores case and
// trailing blanks), so adds under the two spellings must take turns as well: the second
// waits for the first and reads its number, and the room keeps distinct numbers.
TEST_F(PlaylistTest, AddsUnderTwoSpellingsOfOneRoomTakeTurns)
{
    // A transaction's range lock holds every insert into the playlist back, so the first
    // add waits at its insert, holding the room's turn.
    AppSession blocker(db.songs());
    ASSERT_TRUE(blocker.exec(QStringLiteral("START TRANSACTION")).ok());
    ASSERT_TRUE(
        blocker.exec(QStringLiteral("SELECT id FROM playlist WHERE namaroom = 'R1' FOR UPDATE")).ok());
    // Adds of this database held at their insert or waiting for a named lock.
    const auto waiting = [this](int sessions) {
        for (int i = 0; i < 400; ++i) {
            const auto rows = testdb::query(
                db.songs(),
                QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                               "AND (INFO LIKE 'INSERT INTO playlist%' OR STATE = 'User lock')"));
            if (rows.at(0).value(0).toInt() >= sessions)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    };
    QString errors[2];
    const auto add = [this, &errors](int guest, QString callText) {
        AppSession own(db.songs());
        errors[guest] = own.call(callText).error;
    };
    std::thread first(add, 0, QStringLiteral("SavePlaylist(1,'R1','KA');"));
    const bool firstWaits = waiting(1);
    std::thread second(add, 1, QStringLiteral("SavePlaylist(2,'r1 ','KB');"));
    const bool bothWait = waiting(2);
    blocker.exec(QStringLiteral("ROLLBACK"));
    first.join();
    second.join();

    ASSERT_TRUE(firstWaits && bothWait);
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    const Rows rows =
        session->exec(QStringLiteral("SELECT idplaylist FROM playlist WHERE namaroom = 'R1' ORDER BY id"));
    EXPECT_EQ(rows.column("idplaylist"), (QStringList{"1", "2"}));
}

// Guests of neighbouring rooms change their playlists at the same moment (the rooms lie
// side by side in the playlist's index). No change a guest made may be lost to the
// server's deadlock handling: every call succeeds, and the numbers stay distinct.
TEST_F(PlaylistTest, ChangesInNeighbouringRoomsAtTheSameMomentAreNeverLost)
{
    constexpr int Rooms = 6;
    constexpr int AddsPerRoom = 120;
    std::vector<std::thread> guests;
    std::vector<QStringList> failures(Rooms);
    for (int room = 0; room < Rooms; ++room) {
        guests.emplace_back([this, room, &failures] {
            AppSession own(db.songs());
            const QString name = quoted(QStringLiteral("ROOM %1").arg(room));
            const auto call = [&](const QString &text) {
                const Rows rows = own.call(text);
                if (!rows.ok())
                    failures[room] << text + QStringLiteral(": ") + rows.error;
            };
            for (int add = 1; add <= AddsPerRoom; ++add) {
                call(QStringLiteral("SavePlaylist(%1,%2,'K%3');").arg(add % 5 + 1).arg(name).arg(add));
                // Now and then the guest also removes or swaps an earlier entry.
                if (add % 3 == 0)
                    call(QStringLiteral("DeleteLaguPlaylist(%1,%2);").arg(add / 2).arg(name));
                if (add % 5 == 0)
                    call(QStringLiteral("GantiUrutanPlaylist(%1,%2,%3);")
                             .arg(add / 2)
                             .arg(add / 2 + 1)
                             .arg(name));
            }
        });
    }
    for (std::thread &guest : guests)
        guest.join();

    for (int room = 0; room < Rooms; ++room) {
        EXPECT_TRUE(failures[room].isEmpty()) << failures[room].join(QStringLiteral("\n")).toStdString();
        const Rows numbers = session->exec(
            QStringLiteral("SELECT COUNT(*) AS entries, COUNT(DISTINCT idplaylist) AS numbers FROM playlist "
                           "WHERE namaroom = 'ROOM %1'")
                .arg(room));
        // 120 adds, 40 deletes.
        EXPECT_EQ(numbers.value(0, "entries").toInt(), AddsPerRoom - AddsPerRoom / 3) << "room " << room;
        EXPECT_EQ(numbers.value(0, "numbers"), numbers.value(0, "entries")) << "room " << room;
    }
}
