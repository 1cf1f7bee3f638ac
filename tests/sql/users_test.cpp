// sql/users.sql: the tablet's account can make every call and statement the tablet
// makes, and nothing that would let a guest at the tablet read or change the rest.
#include "app_session.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using sqltest::AppSession;
using sqltest::Rows;

namespace {

// Each test installs users.sql for its own account and databases, seeds the rows the allowed calls
// read, and drops the account afterwards.
class UsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
        // The file as a venue loads it, for a stand-in account and this test's databases:
        // the real account of the private server may do everything.
        QFile file(QStringLiteral(ROOMDECK_SQL_DIR "/users.sql"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString sql = QString::fromUtf8(file.readAll());
        // Each marker must be present, or the replacements below would change nothing and the
        // grants would name other accounts and databases.
        ASSERT_TRUE(sql.contains("'roomdeck'@") && sql.contains("roomdeck_songs.") &&
                    sql.contains("roomdeck_transaksi."));
        // For example, 'roomdeck'@ becomes 'rd_probe_' plus the process id plus '@, and
        // roomdeck_songs. becomes this test's songs database name and a dot.
        sql.replace(QStringLiteral("'roomdeck'@"), QLatin1Char('\'') + user + QStringLiteral("'@"));
        sql.replace(QStringLiteral("roomdeck_songs."), db.songs() + QLatin1Char('.'));
        sql.replace(QStringLiteral("roomdeck_transaksi."), db.transactions() + QLatin1Char('.'));
        testdb::runSql(QString(), sql);

        // Seeds the rows the allowed calls use: song 1 for SavePlaylist and SelectLaguView, and
        // room 3 named VIP 3 for CekRoom_id.
        testdb::runSql(
            db.songs(),
            QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                           "VALUES (1, 'LOVE', 'ANNA', 2, 1, '2024-01-01');"
                           "INSERT INTO room (id, namaroom, status, players) VALUES (3, 'VIP 3', 1, 1);"));
        // Code 318264 with room 3 matches the remote_room call below.
        testdb::runSql(db.authentification(),
                       QStringLiteral("INSERT INTO remote VALUES ('318264', 3, 40003, '', '127.0.0.1');"));
        // Room VIP 3 checked in as kamar 12, and menu 41 in category 1, used by the order
        // statements and ViewItemMenu(1).
        testdb::runSql(db.transactions(),
                       QStringLiteral("INSERT INTO kamar VALUES (12, 'VIP 3', 'INV-0815', 1, 1);"
                                      "INSERT INTO kategori VALUES (1, 'MAKANAN');"
                                      "INSERT INTO menu VALUES ('41', 'NASI', 15000, 1, 1);"));
    }

    void TearDown() override
    {
        // gtest runs TearDown even after SetUp skipped, so the check keeps it off an unavailable
        // server; IF EXISTS lets it drop both host forms whichever ones the file created.
        if (testdb::serverAvailable())
            testdb::runSql(QString(),
                           QStringLiteral("DROP USER IF EXISTS '%1'@'%', '%1'@'localhost';").arg(user));
    }

    // Runs each text on a session of the stand-in account: "CALL " + text for calls.
    void expectAllowed(const QString &database, const QStringList &calls, const QStringList &statements)
    {
        // Connects as the test account with the application password, so the account's grants
        // decide each result.
        AppSession session(database, user, testdb::appPassword());
        ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
        // Calls run before statements: the playlist UPDATEs and SELECT below work on the rows
        // SavePlaylist made with ukey ABC123.
        for (const QString &call : calls) {
            const Rows rows = session.call(call);
            EXPECT_TRUE(rows.ok()) << call.toStdString() << ": " << rows.error.toStdString();
        }
        for (const QString &statement : statements) {
            const Rows rows = session.exec(statement);
            EXPECT_TRUE(rows.ok()) << statement.toStdString() << ": " << rows.error.toStdString();
        }
    }

    void expectDenied(const QString &database, const QStringList &statements)
    {
        AppSession session(database, user, testdb::appPassword());
        ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
        for (const QString &statement : statements) {
            const Rows rows = session.exec(statement);
            EXPECT_FALSE(rows.ok()) << statement.toStdString() << " was allowed";
            // Requiring "denied" keeps a statement that fails for another reason, such as a typo,
            // from passing as refused.
            EXPECT_TRUE(rows.error.contains("denied"))
                << statement.toStdString() << ": " << rows.error.toStdString();
        }
    }

    testdb::FreshDatabases db;
    // The process id in the name gives test processes running at once different accounts.
    const QString user = QStringLiteral("rd_probe_") + QString::number(QCoreApplication::applicationPid());
};

TEST_F(UsersTest, TabletAccountCanDoWhatTheTabletDoes)
{
    // Songs database: search, the playlist procedures, and the playlist statements the tablet
    // writes itself.
    expectAllowed(db.songs(),
                  {"CariJudulArtis(2,0,0,0,'LOVE','',0,15);", "SavePlaylist(1,'VIP 3','ABC123');",
                   "SavePlaylist(1,'VIP 3','DEF456');", "ListPlayList('VIP 3');",
                   "GantiUrutanPlaylist(1,2,'VIP 3');", "DeleteLaguPlaylist(2,'VIP 3');", "SelectLaguView(1)",
                   "ViewKategori;", "CekRoom_id(3)"},
                  {"UPDATE playlist SET idplaylist=1000 WHERE  namaroom='VIP 3' and idplaylist=0;",
                   "UPDATE playlist SET idplaylist=0 WHERE  namaroom='VIP 3' and ukey='ABC123';",
                   "select  ukey from playlist  WHERE  namaroom='VIP 3' and ukey='ABC123' and "
                   "not(idplaylist=0) order by "
                   "idplaylist asc;",
                   "UPDATE playlist SET idplaylist=10 WHERE  namaroom='VIP 3' and ukey='ABC123';"});
    expectAllowed(db.authentification(), {"remote_room('318264');"}, {});
    // Transactions database: menu and caller procedures, then the room lookup, the order number
    // query, both order inserts and a song request insert.
    expectAllowed(
        db.transactions(), {"ViewCategoryMenu;", "ViewItemMenu(1);", "Caller('VIP 3',1);"},
        {"select idkamar, namakamar, orderid from kamar where jual=1 and statuschekin=1 and namakamar = 'VIP "
         "3'",
         " SELECT MAX(RIGHT(co, 4)) AS id  FROM  torder_room  WHERE  (co LIKE 'RO240305%')",
         "INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES ('RO2403050001', "
         "12,'2024-03-05 21:14:09', '', 1)",
         "INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) VALUES  ('RO2403050001', '41', "
         "2,'INV-0815','');",
         "INSERT INTO song_request (namaroom, nama, judul1, artis1) VALUES ('VIP 3', 'RANI', 'T', 'A')"});
}

TEST_F(UsersTest, TabletAccountCannotReadOrChangeTheRest)
{
    // Catalogue writes, playlist deletes, room updates and dropping a table must all be refused.
    expectDenied(db.songs(),
                 {"INSERT INTO lagu (judul, artis, idgolongan, idgenre, tglmasuk) VALUES ('X', 'Y', 2, 1, "
                  "'2024-01-01')",
                  "UPDATE lagu SET hits = 1", "DELETE FROM playlist", "UPDATE room SET status = 1",
                  "DROP TABLE playlist"});
    // The remote table can be neither read nor changed directly, although remote_room works on it
    // above.
    expectDenied(db.authentification(), {"SELECT kode FROM remote", "UPDATE remote SET port = 1"});
    // song_request accepts inserts above, yet reading it is refused, as are changes to rooms,
    // orders and caller rows.
    expectDenied(db.transactions(),
                 {"UPDATE kamar SET statuschekin = 1", "DELETE FROM torder_room",
                  "UPDATE torder_room SET status = 9", "SELECT * FROM song_request", "DELETE FROM caller"});
}

} // namespace
