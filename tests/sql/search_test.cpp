// CariJudulArtis on a small catalogue: what each search kind, pattern, category, genre
// and list mode selects, the order of the rows, and paging that continues exactly.
#include "app_session.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <set>

using sqltest::AppSession;
using sqltest::Rows;
using sqltest::SessionMode;

namespace {

// idlagu, judul, artis, idgolongan, idgenre, hits, hd, tglmasuk, diputar
constexpr const char *catalogue = R"sql(
INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, hits, hd, tglmasuk, diputar) VALUES
 (1, 'LOVE STORY', 'ANNA BELL', 2, 1, 1, 0, '2024-01-10', 50),
 (2, 'LOVE ME TENDER', 'BOB KING', 2, 1, 0, 1, '2024-06-01', 0),
 (3, 'LOVELY DAY', 'CARA DEAN', 2, 2, 0, 0, '2019-05-05', 7),
 (4, 'I LOVE YOU', 'ANNA BELL', 2, 1, 1, 1, '2024-06-20', 300),
 (5, '50% OFF', 'PRICE CUTTERS', 2, 1, 0, 0, '2018-02-02', 0),
 (6, '500 MILES', 'ROAD CREW', 2, 2, 0, 0, '2018-02-02', 0),
 (7, 'A_B SIDE', 'TAPE DECK', 2, 1, 0, 0, '2018-02-02', 0),
 (8, 'AXB SIDE', 'TAPE DECK', 2, 1, 0, 0, '2018-02-02', 0),
 (9, 'DON''T STOP', 'FRANK O''DELL', 2, 2, 0, 0, '2018-02-02', 0),
 (10, 'CINTA DI UJUNG JALAN', 'RINA SARI', 1, 3, 0, 0, '2024-05-01', 12),
 (11, 'CINTA SEMUSIM', 'RINA SARI', 1, 1, 0, 0, '2017-07-07', 0),
 (12, '月亮代表', '周小龙', 3, 1, 0, 0, '2016-01-01', 0),
 (13, '사랑 노래', '김민준', 9, 1, 0, 0, '2016-01-01', 0),
 (14, '桜の夜', '佐藤美咲', 8, 1, 0, 0, '2016-01-01', 0),
 (15, 'WILD! NIGHT', 'EXCLAIM', 2, 2, 0, 0, '2016-01-01', 0);
)sql";

// Builds the text that AppSession::call runs: cari(2,0,0,0,"LOVE","",0,15) gives
// CariJudulArtis(2,0,0,0,'LOVE','',0,15); and a title DON'T%STOP becomes 'DON''T%STOP', so the
// call stays one valid string literal per argument.
QString cari(int kind, int category, int genre, int mode, const QString &title, const QString &artist,
             int skip, int count)
{
    // Doubles each apostrophe and wraps the result in apostrophes; backslashes and percent signs
    // go into the call text unchanged, so the pattern escapes the cases write reach the procedure
    // as written.
    const auto q = [](QString s) {
        return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    // Title and artist fill %5 and %6 in a single arg() call, so both are substituted in one pass
    // before skip and count take %7 and %8.
    return QStringLiteral("CariJudulArtis(%1,%2,%3,%4,%5,%6,%7,%8);")
        .arg(kind)
        .arg(category)
        .arg(genre)
        .arg(mode)
        .arg(q(title), q(artist))
        .arg(skip)
        .arg(count);
}

// Expected ids as strings, because Rows::column gives a QStringList that the tests compare whole,
// order included.
QStringList ids(std::initializer_list<int> list)
{
    QStringList out;
    for (int id : list)
        out << QString::number(id);
    return out;
}

// Each test gets its own FreshDatabases member, and SetUp loads the fifteen catalogue rows into
// its songs database before the body runs.
class SearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body, so without the server settings no test here
        // touches a database.
        if (!testdb::serverAvailable())
            GTEST_SKIP() << "no private MariaDB (ROOMDECK_DB_* unset)";
        testdb::runSql(db.songs(), QString::fromUtf8(catalogue));
    }

    // Opens a new session for each search so a test can pick the SQL mode; skip 0 and count 1000
    // cover every matching row of this small catalogue.
    Rows search(SessionMode mode, int kind, int category, int genre, int listMode, const QString &title,
                const QString &artist, int skip = 0, int count = 1000)
    {
        AppSession session(db.songs(), mode);
        // EXPECT, not ASSERT, because gtest's ASSERT macros only compile in functions returning
        // void; a failed open is recorded and the call still runs.
        EXPECT_TRUE(session.isOpen()) << session.openError().toStdString();
        return session.call(cari(kind, category, genre, listMode, title, artist, skip, count));
    }

    testdb::FreshDatabases db;
};

TEST_F(SearchTest, ReturnsTitleArtistAndSongIdColumns)
{
    // Only ids 1, 2 and 3 start with LOVE; title order puts LOVE ME TENDER first because the blank
    // after LOVE sorts before the S of STORY and the L of LOVELY.
    const Rows rows = search(SessionMode::Tablet, 2, 0, 0, 0, QStringLiteral("LOVE"), QString(), 0, 15);
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.columns, (QStringList{"judul", "artis", "idlagu"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.value(0, "judul").toString(), "LOVE ME TENDER");
    EXPECT_EQ(rows.value(0, "artis").toString(), "BOB KING");
    EXPECT_EQ(rows.value(0, "idlagu").toInt(), 2);
}

// The patterns as the tablet builds them (blank -> %, % -> \%, kind 2 only for a plain
// word), under the tablet's NO_BACKSLASH_ESCAPES and under the server's default mode.
TEST_F(SearchTest, PatternsMatchFromTheStartInBothSqlModes)
{
    struct Case
    {
        const char *what;
        int kind;
        QString title;
        QString artist;
        QStringList expected; // idlagu in the order returned
    };
    const std::vector<Case> cases{
        {"plain word is a prefix", 2, "LOVE", "", ids({2, 1, 3})},
        {"letter case does not matter", 2, "love", "", ids({2, 1, 3})},
        {"blank became a wildcard between words", 1, "LOVE%ME", "", ids({2})},
        {"leading blank finds the word anywhere", 1, "%LOVE", "", ids({4, 2, 1, 3})},
        {"escaped percent is a literal percent", 1, "50\\%", "", ids({5})},
        {"plain digits match both", 2, "50", "", ids({5, 6})},
        {"underscore is literal, not one character", 1, "A_B", "", ids({7})},
        {"apostrophe doubled in the call", 1, "DON'T%STOP", "", ids({9})},
        {"exclamation mark is literal", 1, "WILD!", "", ids({15})},
        {"Han characters", 2, QString::fromUtf8("月亮"), "", ids({12})},
        {"Hangul with a blank", 1, QString::fromUtf8("사랑%노"), "", ids({13})},
        {"Japanese", 1, QString::fromUtf8("桜の"), "", ids({14})},
        {"artist search is in artist order", 2, "", "ANNA", ids({4, 1})},
        {"artist with apostrophe", 1, "", "FRANK%O'D", ids({9})},
        {"title and artist together", 2, "LOVE", "ANNA", ids({1})},
        {"no match", 2, "ZZZ", "", {}},
    };
    // One session per mode runs every case, so both SQL modes must give exactly the same ids in
    // the same order.
    for (const SessionMode mode : {SessionMode::Tablet, SessionMode::ServerDefault}) {
        AppSession session(db.songs(), mode);
        ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " (" + sqltest::modeName(mode) + ")");
            const Rows rows = session.call(cari(c.kind, 0, 0, 0, c.title, c.artist, 0, 1000));
            ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
            EXPECT_EQ(rows.column("idlagu"), c.expected);
        }
    }
}

TEST_F(SearchTest, CategoryGenreAndListModesSelectTheirSongs)
{
    struct Case
    {
        const char *what;
        int category;
        int genre;
        int mode;
        QStringList expected;
    };
    // Worked cases: genre 2 lists 6, 9, 3, 15 in title order; New measures from the newest date,
    // 2024-06-20, so 2024-05-01 (50 days back) stays and 2024-01-10 (162 days back) drops; Popular
    // keeps only diputar above zero, ordered 300, 50, 12, 7.
    const std::vector<Case> cases{
        {"category INDONESIA", 1, 0, 0, ids({10, 11})},
        {"category MANDARIN", 3, 0, 0, ids({12})},
        {"unknown category", 42, 0, 0, {}},
        {"genre 2", 0, 2, 0, ids({6, 9, 3, 15})},
        {"Hits: flagged songs by title", 0, 0, 1, ids({4, 1})},
        {"New: within 90 days of the newest, newest first", 0, 0, 2, ids({4, 2, 10})},
        {"Popular: played songs, most played first", 0, 0, 3, ids({4, 1, 10, 3})},
        {"HD: flagged songs by title", 0, 0, 4, ids({4, 2})},
        {"Popular within a category", 1, 0, 3, ids({10})},
        {"an unknown mode lists like Songlist", 1, 0, 9, ids({10, 11})},
    };
    // Session in the default mode; every case searches with kind 1 and a blank title and artist,
    // so only category, genre and list mode narrow the rows.
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Rows rows = session.call(cari(1, c.category, c.genre, c.mode, QString(), QString(), 0, 1000));
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
        EXPECT_EQ(rows.column("idlagu"), c.expected);
    }
}

TEST_F(SearchTest, NewModeOnAnEmptyCatalogueGivesNoRows)
{
    // With lagu empty there is no newest date for New to measure from, and the call must still
    // succeed with no rows.
    testdb::runSql(db.songs(), QStringLiteral("DELETE FROM lagu;"));
    const Rows rows = search(SessionMode::Tablet, 1, 0, 0, 2, QString(), QString());
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.size(), 0u);
}

// The tablet asks for 15 rows, then for up to 700 after skipping 15. Songs that tie on
// everything the list is ordered by must still fall on exactly one page.
TEST_F(SearchTest, SecondPageContinuesWhereTheFirstStopped)
{
    // Enough ties that the server sorts a short page differently from a long one.
    testdb::runSql(
        db.songs(),
        QStringLiteral("INSERT INTO lagu (judul, artis, idgolongan, idgenre, tglmasuk, diputar) "
                       "SELECT IF(seq % 2, 'ECHO', 'ECHO ECHO'), IF(seq % 3, 'ECHO BAND', 'ECHO'), "
                       "2, 1, '2024-06-20', 1 + seq % 2 FROM seq_1_to_300;"));

    struct Case
    {
        const char *what;
        int kind;
        int mode;
        QString title;
        QString artist;
    };
    const std::vector<Case> cases{
        {"title order", 2, 0, "ECHO", ""}, {"artist order", 1, 0, "", "ECHO%BAND"},
        {"New order", 2, 2, "ECHO", ""},   {"Popular order", 2, 3, "ECHO", ""},
        {"whole catalogue", 1, 0, "", ""},
    };
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list in one call is the reference that the two pages together must rebuild.
        const Rows all = session.call(cari(c.kind, 0, 0, c.mode, c.title, c.artist, 0, 1000));
        const Rows first = session.call(cari(c.kind, 0, 0, c.mode, c.title, c.artist, 0, 15));
        const Rows rest = session.call(cari(c.kind, 0, 0, c.mode, c.title, c.artist, 15, 700));
        ASSERT_TRUE(all.ok() && first.ok() && rest.ok())
            << all.error.toStdString() << first.error.toStdString() << rest.error.toStdString();
        // More than 100 rows proves the 300 inserted ECHO rows are in the list, so the page
        // boundary falls among many ties.
        ASSERT_GT(all.size(), 100u);
        EXPECT_EQ(first.size(), 15u);
        // Concatenated pages must equal the full list, order included.
        EXPECT_EQ(first.column("idlagu") + rest.column("idlagu"), all.column("idlagu"));
        const QStringList both = first.column("idlagu") + rest.column("idlagu");
        // The set of ids across both pages must be as large as the full list, so no song appears
        // on both pages.
        EXPECT_EQ(std::set<QString>(both.begin(), both.end()).size(), all.size());
    }
}

TEST_F(SearchTest, SkipAndCountBoundTheRows)
{
    struct Case
    {
        const char *what;
        int skip;
        int count;
        QStringList expected;
    };
    // Every case searches LOVE with kind 2, whose full list is 2, 1, 3: skip 1 leaves 1, 3; count
    // 2 keeps 2, 1; a skip of -5 acts as 0, so count 1 gives 2.
    const std::vector<Case> cases{
        {"count limits", 0, 2, ids({2, 1})},
        {"skip leaves out", 1, 700, ids({1, 3})},
        {"skip past the end", 15, 700, {}},
        {"count 0", 0, 0, {}},
        {"negative skip counts as 0", -5, 1, ids({2})},
        {"negative count gives nothing", 0, -1, {}},
    };
    AppSession session(db.songs());
    ASSERT_TRUE(session.isOpen()) << session.openError().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Rows rows = session.call(cari(2, 0, 0, 0, QStringLiteral("LOVE"), QString(), c.skip, c.count));
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
        EXPECT_EQ(rows.column("idlagu"), c.expected);
    }
}

} // namespace
