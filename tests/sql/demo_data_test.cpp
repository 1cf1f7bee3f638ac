// tools/demo-data: the same arguments give the same SQL, and that SQL loads into the
// reference databases as a venue the tablet can pair with, search and order in.
#include "app_session.h"
#include "test_database.h"

#include <QProcess>
#include <gtest/gtest.h>

using sqltest::AppSession;
using sqltest::Rows;

namespace {

// exitCode stays -1 when the generator did not start, timed out or crashed, so a check for 0 or 2
// fails in each of those cases.
struct GeneratorRun
{
    int exitCode = -1;
    QByteArray out;
};

GeneratorRun generate(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(ROOMDECK_BINARY_DIR "/tools/demo-data/demo-data"), args);
    // The generator gets up to 10 s to start and 60 s to run; a timeout returns the default run
    // with empty output.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

// True when any character of text belongs to script; an empty text gives false.
bool hasScript(const QString &text, QChar::Script script)
{
    return std::any_of(text.begin(), text.end(), [script](QChar c) { return c.script() == script; });
}

class DemoDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
    }

    // Aims the generator at this test's own songs and transactions databases.
    QStringList args(int songs) const
    {
        return {"--songs", QString::number(songs), "--songs-db", db.songs(), "--trans-db", db.transactions()};
    }

    testdb::FreshDatabases db;
};

TEST_F(DemoDataTest, SameArgumentsGiveTheSameSql)
{
    const GeneratorRun first = generate(args(300));
    const GeneratorRun second = generate(args(300));
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_FALSE(first.out.isEmpty());
    EXPECT_TRUE(first.out == second.out);
    const GeneratorRun otherSeed = generate(args(300) + QStringList{"--seed", "7"});
    // A changed seed must change the output, so the seed really drives what is generated.
    EXPECT_FALSE(first.out == otherSeed.out);
}

TEST_F(DemoDataTest, BadArgumentsPrintNothingAndFail)
{
    const std::vector<QStringList> cases{
        {"--songs"},        {"--songs", "-1"},
        {"--songs", "12x"}, {"--songs-db", "a`; DROP DATABASE x; --"},
        {"--rooms", "0"},   {"--port-base", "65535", "--rooms", "2"},
        {"--unknown", "1"},
    };
    // Every malformed case must exit with 2 and print nothing, so no partial SQL exists to load;
    // one case puts a backtick and a statement into a database name.
    for (const QStringList &c : cases) {
        SCOPED_TRACE(c.join(' ').toStdString());
        const GeneratorRun run = generate(c);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(DemoDataTest, LoadedVenueIsCompleteAndConsistent)
{
    const int songs = 3000;
    // Five rooms from port base 41000 must yield ports 41000 to 41004, which is checked after the
    // room loop.
    const GeneratorRun run = generate(args(songs) + QStringList{"--rooms", "5", "--port-base", "41000"});
    ASSERT_EQ(run.exitCode, 0);
    testdb::runSql(QString(), QString::fromUtf8(run.out));

    // Every category has songs; titles and artists are in the category's own script.
    const auto perCategory =
        testdb::query(db.songs(), QStringLiteral("SELECT idgolongan, COUNT(*) FROM lagu GROUP BY 1"));
    // GROUP BY yields only categories that hold songs, so 12 rows means every category got at
    // least one; the counts must also add up to songs.
    ASSERT_EQ(perCategory.size(), 12u);
    int total = 0;
    for (const QStringList &row : perCategory)
        total += row[1].toInt();
    EXPECT_EQ(total, songs);
    struct Script
    {
        int category;
        QChar::Script script;
    };
    // Category 8 must have Han text in some rows and Hiragana text in some rows.
    for (const Script s :
         {Script{3, QChar::Script_Han}, Script{8, QChar::Script_Han}, Script{8, QChar::Script_Hiragana},
          Script{9, QChar::Script_Hangul}, Script{1, QChar::Script_Latin}}) {
        SCOPED_TRACE(s.category);
        const auto rows = testdb::query(
            db.songs(),
            QStringLiteral("SELECT judul, artis FROM lagu WHERE idgolongan = %1").arg(s.category));
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const QStringList &r) { return hasScript(r[0], s.script); }));
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const QStringList &r) { return hasScript(r[1], s.script); }));
    }

    // Every list mode has something to show.
    AppSession songsSession(db.songs());
    ASSERT_TRUE(songsSession.isOpen()) << songsSession.openError().toStdString();
    // Each list mode from 0 to 4 must return 15 rows, matching the call's last argument.
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(songsSession.call(QStringLiteral("CariJudulArtis(1,0,0,%1,'','',0,15);").arg(mode)).size(),
                  15u);
    }

    // Each room pairs: its code finds the room and its player, the room is active with a
    // running player, and the front desk has it checked in once so that it can order.
    AppSession authSession(db.authentification());
    AppSession transSession(db.transactions());
    ASSERT_TRUE(authSession.isOpen() && transSession.isOpen());
    const auto codes = testdb::query(db.authentification(), QStringLiteral("SELECT kode FROM remote"));
    ASSERT_EQ(codes.size(), 5u);
    QSet<int> ports;
    for (const QStringList &code : codes) {
        SCOPED_TRACE(code[0].toStdString());
        EXPECT_EQ(code[0].size(), 6);
        EXPECT_NE(code[0], "583172") << "the tablet's exit code";
        const Rows pairing = authSession.call(QStringLiteral("remote_room('%1');").arg(code[0]));
        ASSERT_EQ(pairing.size(), 1u);
        // Every room points at loopback, so only the ports set the rooms apart, and the set after
        // the loop must hold five distinct ones.
        EXPECT_EQ(pairing.value(0, "ip_address").toString(), "127.0.0.1");
        ports.insert(pairing.value(0, "port").toInt());

        // The room id from pairing leads into the room status on the songs database.
        const Rows status =
            songsSession.call(QStringLiteral("CekRoom_id(%1)").arg(pairing.value(0, "idroom").toInt()));
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status.value(0, "status").toInt(), 1);
        EXPECT_EQ(status.value(0, "players").toInt(), 1);
        const QString room = status.value(0, "namaroom").toString();
        // The room name from the songs side must match exactly one sold, checked-in room in the
        // transactions database.
        EXPECT_EQ(transSession
                      .exec(QStringLiteral("select idkamar, namakamar, orderid from kamar where jual=1 and "
                                           "statuschekin=1 and namakamar = '%1'")
                                .arg(room))
                      .size(),
                  1u);
    }
    EXPECT_EQ(ports, (QSet<int>{41000, 41001, 41002, 41003, 41004}));

    // The menu has priced items in every category.
    const Rows categories = transSession.call(QStringLiteral("ViewCategoryMenu;"));
    ASSERT_GE(categories.size(), 2u);
    // column() gives every category id as text to splice into the next call; each category needs
    // at least one item priced above zero.
    for (const QString &id : categories.column("id")) {
        SCOPED_TRACE(id.toStdString());
        const Rows items = transSession.call(QStringLiteral("ViewItemMenu(%1);").arg(id));
        ASSERT_GE(items.size(), 1u);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_GT(items.value(i, "hargajual").toDouble(), 0.0);
    }
}

} // namespace
