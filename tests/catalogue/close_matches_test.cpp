// The second chance of a search that finds nothing: CariPintar on a real songs database
// with its index built from a small catalogue, asked the way the real window asks it, and
// what the guest then sees in the result list.
#include "catalogue/second_chance.h"
#include "catalogue_window.h"
#include "child_process.h"
#include "settle.h"
#include "test_database.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The pinyin initials the songs database is filled with, made once per run.
const QByteArray &pinyinInitialsSql()
{
    static const QByteArray sql = [] {
        const ChildResult made =
            runChild(QStringLiteral("bash"), {QStringLiteral(ROOMDECK_SQL_DIR "/../scripts/pinyin-initials")},
                     {}, 60000);
        EXPECT_TRUE(made.finished && made.exitCode == 0) << made.err.toStdString();
        return made.out;
    }();
    return sql;
}

class CloseMatches : public CatalogueWindow
{
protected:
    void SetUp() override
    {
        CatalogueWindow::SetUp();
        if (HasFatalFailure())
            return;
        // idlagu, judul, artis, idgolongan (2 when not given)
        addSongs({
            {1, "LOVE STORY", "TAYLOR SWIFT"},
            {2, "KASIH TAK SAMPAI", "PADI", 1},
            {3, "DON'T STOP ME NOW", "QUEEN"},
            {4, "LOVELY DAY", "BILL WITHERS"},
            {5, QString::fromUtf8("CAFÉ"), "ROSA", 1},
            {6, QString::fromUtf8("月亮代表我的心"), QString::fromUtf8("邓丽君"), 3},
            {7, "STORY OF MY LIFE", "ONE DIRECTION"},
            {8, "ROCK 'N' ROLL", "LED ZEPPELIN"},
            {9, "LOVE ME TENDER", "ELVIS PRESLEY"},
            {10, "TAK INGIN SENDIRI", "DIAN PIESESHA", 1},
            {11, "HOTEL CALIFORNIA", "EAGLES"},
            {12, QString::fromUtf8("甜蜜蜜"), QString::fromUtf8("邓丽君"), 3},
            {13, "KISAH KASIH DI SEKOLAH", "CHRISYE", 1},
        });
        testdb::runSqlFile(databases.songs(), QStringLiteral(ROOMDECK_SQL_DIR "/songs-search.sql"));
        testdb::runSql(databases.songs(), QString::fromUtf8(pinyinInitialsSql()));
        testdb::runSql(databases.songs(), QStringLiteral("CALL BangunCariPintar();"));
    }

    // CariPintar's rows for the text, through the tablet's songs channel.
    std::vector<SecondChance::Match> ask(const QString &text, int TiSing = 1, int siGol = 0, int siMod = 0)
    {
        SecondChance secondChance(*window->songsDb);
        std::vector<SecondChance::Match> matches;
        SearchRequest search;
        search.matchField = TiSing;
        search.category = siGol;
        search.listMode = siMod;
        search.keyword = text;
        finish(collect(&secondChance, std::move(search), &matches));
        return matches;
    }

    static QCoro::Task<> collect(SecondChance *secondChance, SearchRequest search,
                                 std::vector<SecondChance::Match> *out)
    {
        *out = co_await secondChance->ask(std::move(search));
    }

    static std::vector<int> ids(const std::vector<SecondChance::Match> &matches)
    {
        std::vector<int> out;
        for (const SecondChance::Match &match : matches)
            out.push_back(match.idlagu);
        return out;
    }

    SongBrowser &browser() { return *window->songBrowser; }

    // The guest types the text; the delay's ticks run up to the first page.
    void search(const QString &text)
    {
        browser().edtcari->setText(text);
        for (int tick = 0; tick < 2; ++tick) {
            browser().tmrsearchingTimer();
            settle();
        }
    }

    // The first column of the first row of an administrator's query.
    QString scalar(const QString &sql)
    {
        const std::vector<QStringList> rows = testdb::query(databases.songs(), sql);
        return rows.empty() || rows.front().isEmpty() ? QString() : rows.front().front();
    }
};

TEST_F(CloseMatches, EachWayOfTypingFindsTheSongMeant)
{
    struct Case
    {
        const char *typed;
        int TiSing;
        int song;   // 0: nothing may be found
        int within; // the song's place at worst: 1 first, 3 in the top three
    };
    const Case cases[] = {
        {"STORY LOVE", 1, 1, 1},         // words in another order
        {"love story", 1, 1, 1},         // lower case
        {"KTS", 1, 2, 1},                // the initials of the words
        {"DONT STOP", 1, 3, 1},          // an apostrophe left out
        {"DONTSTOPMENOW", 1, 3, 1},      // no blanks at all
        {"ROCK N ROLL", 1, 8, 1},        // punctuation as blanks
        {"LOVLEY DAY", 1, 4, 1},         // two letters swapped
        {"HOTL CALIFORNIA", 1, 11, 1},   // a letter left out
        {"HOTEEL CALIFORNIA", 1, 11, 1}, // a letter too many
        {"HOTEL KALIFORNIA", 1, 11, 1},  // a letter changed
        {"CAFE", 1, 5, 1},               // an accent
        {"YLDB", 1, 6, 1},               // pinyin initials of a Chinese title
        {"TMM", 1, 12, 1},               // of another one
        {"DLJ", 0, 6, 3},                // of a Chinese artist
        {"WITHERS BILL", 0, 4, 1},       // an artist's names in another order
        {"TENDER LOVE", 1, 9, 1},
        {"KASIH", 1, 13, 3},           // a word inside the title
        {"XYZZY", 1, 0, 0},            // no such word
        {"LOVE XYZZY", 1, 0, 0},       // one word found, the other not
        {"HXTXL CALIFORNIA", 1, 0, 0}, // two edits in one word
        {"LUV", 1, 0, 0},              // short words are not corrected
        {"QUEEN", 1, 0, 0},            // an artist, searched among titles
        {"'!?", 1, 0, 0},              // no letters at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<int> found = ids(ask(QString::fromUtf8(c.typed), c.TiSing));
        EXPECT_LE(found.size(), 15u);
        if (c.song == 0) {
            EXPECT_TRUE(found.empty()) << found.size() << " found, the first " << found.front();
            continue;
        }
        const auto place = std::find(found.begin(), found.end(), c.song);
        ASSERT_NE(place, found.end()) << found.size() << " found";
        EXPECT_LT(place - found.begin(), c.within);
    }
}

TEST_F(CloseMatches, RanksWordsBeforeInitialsBeforeCorrections)
{
    addSongs({{20, "LIFE SAVER", "X"}, {21, "STROYLINE LOVE", "Y"}, {22, "THE LSD SONG", "Z"}});
    // A word that begins with the letters, then the songs with those initials.
    EXPECT_EQ(ids(ask(QStringLiteral("LS"))), (std::vector<int>{22, 1, 20}));
    // Words that begin with the typed ones, then a word one edit away (STORY).
    EXPECT_EQ(ids(ask(QStringLiteral("LOVE STROY"))), (std::vector<int>{21, 1}));
    // Words that are all the catalogue's own are not corrected: LOVE does not find LIVE.
    addSongs({{23, "LIVE STORY", "W"}});
    EXPECT_EQ(ids(ask(QStringLiteral("STORY LOVE"))), (std::vector<int>{1}));
}

TEST_F(CloseMatches, CategoryAndListModeNarrowTheMatches)
{
    EXPECT_EQ(ids(ask(QStringLiteral("STORY LOVE"), 1, 2)), std::vector<int>{1});
    EXPECT_TRUE(ask(QStringLiteral("STORY LOVE"), 1, 1).empty()) << "not an INDONESIA song";
    EXPECT_TRUE(ask(QStringLiteral("STORY LOVE"), 1, 0, 1).empty()) << "not a hit";
    testdb::runSql(databases.songs(), QStringLiteral("UPDATE lagu SET hits = 1 WHERE idlagu = 1;"));
    EXPECT_EQ(ids(ask(QStringLiteral("STORY LOVE"), 1, 0, 1)), std::vector<int>{1});
}

TEST_F(CloseMatches, TheIndexFollowsTheCatalogue)
{
    testdb::runSql(
        databases.songs(),
        QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                       "VALUES (30, 'SEPANJANG JALAN KENANGAN', 'TETTY KADI', 1, 1, '2024-01-01');"));
    EXPECT_EQ(ids(ask(QStringLiteral("SJK"))), std::vector<int>{30});
    EXPECT_EQ(ids(ask(QStringLiteral("KENANGNA JALAN"))), std::vector<int>{30})
        << "new words are corrected too";

    testdb::runSql(databases.songs(),
                   QStringLiteral("UPDATE lagu SET judul = 'KENANGAN TERINDAH' WHERE idlagu = 30;"));
    EXPECT_TRUE(ask(QStringLiteral("SJK")).empty()) << "the old title is gone";
    EXPECT_EQ(ids(ask(QStringLiteral("TERINDAH KENANGAN"))), std::vector<int>{30});

    // A play leaves the index alone; a song that leaves the catalogue leaves it too.
    testdb::runSql(databases.songs(),
                   QStringLiteral("UPDATE lagu SET diputar = diputar + 1 WHERE idlagu = 30;"));
    EXPECT_EQ(ids(ask(QStringLiteral("TERINDAH KENANGAN"))), std::vector<int>{30});
    testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM lagu WHERE idlagu = 30;"));
    EXPECT_TRUE(ask(QStringLiteral("TERINDAH KENANGAN")).empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cari_kata WHERE idlagu = 30")),
              QStringLiteral("0"));
}

TEST_F(CloseMatches, TheIndexFoldsTitlesAsTheProcedureFoldsTypedText)
{
    // The index is built from a written-out copy of the procedure's folding.
    addSongs({{40, QString::fromUtf8("Ça va, l’ami? (Remix) 2-in-1 «Live»"), "x_y%z\\w", 2}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cari_sumber s JOIN lagu l ON l.idlagu = s.idlagu "
                                    "WHERE s.teks <> cari_lipat(IF(s.bidang = 1, l.judul, l.artis))")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT teks FROM cari_sumber WHERE idlagu = 40 AND bidang = 1")),
              QString::fromUtf8(" ÇA VA LAMI REMIX 2 IN 1 LIVE "));
}

TEST_F(CloseMatches, HostileTextReachesTheProcedureOnlyAsData)
{
    const QString songsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM lagu"));
    const QString hostile[] = {
        QStringLiteral("'"),
        QStringLiteral("\\"),
        QStringLiteral("\\'"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("LOVE%STORY_"),
        QStringLiteral("'); DELETE FROM lagu; --"),
        QStringLiteral("\\'); DELETE FROM lagu; --"),
        QStringLiteral("LOVE") + QChar(0) + QStringLiteral("STORY"),
        QString(300, QLatin1Char('A')),
        QString(400, QLatin1Char('\'')),
        QStringLiteral("STORY LOVE ") + QString(350, QLatin1Char('%')),
        QString::fromUtf8("🎤 LOVE 🎶 STORY"),
    };
    for (const QString &text : hostile) {
        SCOPED_TRACE(text.left(40).toStdString());
        testdb::ServerLog serverLog;
        std::vector<SecondChance::Match> found;
        EXPECT_NO_THROW(found = ask(text));
        EXPECT_LE(found.size(), 15u);
        EXPECT_EQ(tabletStatements(serverLog).size(), 1) << "one call, no statement of its own";
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lagu")), songsBefore);
    // Where the hostile text holds words, they are searched like any others.
    EXPECT_EQ(ids(ask(QStringLiteral("'); STORY LOVE --"))).front(), 1);
    EXPECT_EQ(ids(ask(QString::fromUtf8("🎤 LOVE 🎶 STORY"))).front(), 1);
}

TEST_F(CloseMatches, AnEmptyFirstPageShowsTheCloseMatchesUnderTheirLine)
{
    testdb::ServerLog serverLog;
    search(QStringLiteral("STORY LOVE"));
    ASSERT_GE(browser().AdvSonglist->count(), 1);
    EXPECT_EQ(browser().AdvSonglist->tag(0), 1);
    EXPECT_EQ(browser().AdvSonglist->hint(0), QStringLiteral("1"));
    EXPECT_EQ(browser().AdvSonglist->currentIndex(), 0);
    EXPECT_TRUE(!browser().closeMatchesNote->isHidden());
    EXPECT_EQ(browser().closeMatchesNote->text(), QStringLiteral("Mungkin maksud Anda:"));
    EXPECT_EQ(tabletStatements(serverLog),
              (QStringList{QStringLiteral("CALL CariJudulArtis(1,0,0,0,'STORY%LOVE','',0,15)"),
                           QStringLiteral("CALL CariPintar('STORY LOVE',1,0,0)")}));
    EXPECT_FALSE(songsConnectionOpen()) << "closed after the second chance, as after every page";

    // A close match is added like any result.
    const qsizetype before = player.commands().size();
    tapButton(browser().AdvSonglist, 0);
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT idlagu FROM playlist")), QStringLiteral("1"));
    EXPECT_GT(player.commands().size(), before);

    // A search that finds songs itself puts the line away.
    search(QStringLiteral("LOVE"));
    EXPECT_GE(browser().AdvSonglist->count(), 2);
    EXPECT_FALSE(!browser().closeMatchesNote->isHidden());
    // So does one that finds nothing, even closely.
    search(QStringLiteral("XYZZY"));
    EXPECT_EQ(browser().AdvSonglist->count(), 0);
    EXPECT_FALSE(!browser().closeMatchesNote->isHidden());
}

} // namespace
