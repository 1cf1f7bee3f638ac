// The delayed two-page song search of the real window against the real songs database:
// the exact calls the server receives, what the result list shows, the category pick,
// and the skin commands that change the search.
#include "catalogue_window.h"
#include "data/call_texts.h"
#include "data/thread_data_cari.h"
#include "signal_wait.h"
#include "stall_proxy.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

class SongSearch : public CatalogueWindow
{
protected:
    SongBrowser &browser() { return *window->songBrowser; }
    MarkupListWidget *songs() { return browser().AdvSonglist; }

    // Ticks of the search delay, each one's page back before the next tick.
    void searchTicks(int count)
    {
        for (int i = 0; i < count; ++i) {
            browser().tmrsearchingTimer();
            settle();
        }
    }

    // The two-page search's own calls: the second chance of an empty first page (a database
    // without it is asked once) has tests of its own.
    static QStringList searchCalls(const testdb::ServerLog &serverLog)
    {
        QStringList calls = tabletStatements(serverLog);
        calls.removeIf(
            [](const QString &call) { return call.startsWith(QLatin1String("CALL CariPintar(")); });
        return calls;
    }

    static QString first(const QString &args)
    {
        return logged(QStringLiteral("CALL CariJudulArtis(%1,0,15);").arg(args));
    }
    static QString rest(const QString &args)
    {
        return logged(QStringLiteral("CALL CariJudulArtis(%1,15,700);").arg(args));
    }

    bool dimmed(QWidget *widget)
    {
        const auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
        return effect && effect->opacity() < 1;
    }

    QStringList tags()
    {
        QStringList out;
        for (int i = 0; i < songs()->count(); ++i)
            out << QString::number(songs()->tag(i));
        return out;
    }
};

TEST_F(SongSearch, TheCallFollowsTheTextAndTheChoices)
{
    struct Case
    {
        const char *what;
        QString text;
        int cbtitsing;
        int pSiGol;
        int cbMode;
        QString args; // the arguments before skip and count
    };
    const Case cases[] = {
        {"a plain word by title", "LOVE", 1, 0, 0, "2,0,0,0,'LOVE',''"},
        {"lower case is written as capitals", "love", 1, 0, 0, "2,0,0,0,'LOVE',''"},
        {"blanks become wildcards", "AB CD", 1, 0, 0, "1,0,0,0,'AB%CD',''"},
        {"a percent sign is escaped", "50%", 1, 0, 0, "1,0,0,0,'50\\%',''"},
        {"a backslash disappears", "A\\B", 1, 0, 0, "1,0,0,0,'AB',''"},
        {"an apostrophe is doubled", "DON'T STOP", 1, 0, 0, "1,0,0,0,'DON''T%STOP',''"},
        {"an empty field searches everything", "", 1, 0, 0, "1,0,0,0,'',''"},
        {"by artist", "ANNA", 0, 0, 0, "2,0,0,0,'','ANNA'"},
        {"category and list mode", "CINTA", 1, 3, 1, "2,3,0,1,'CINTA',''"},
        {"letters outside A-Z make a pattern", QString::fromUtf8("CAFÉ"), 1, 0, 4, "1,0,0,4,'CAFÉ',''"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        browser().cbtitsing->setCurrentIndex(c.cbtitsing);
        browser().cbMode->setCurrentIndex(c.cbMode);
        window->state.pSiGol = c.pSiGol;
        browser().edtcari->setText(c.text);
        browser().restartSearchDelay();
        testdb::ServerLog serverLog;
        searchTicks(6);
        EXPECT_EQ(searchCalls(serverLog), (QStringList{first(c.args), rest(c.args)}));
        EXPECT_FALSE(browser().tmrsearching.isActive());
    }
}

TEST_F(SongSearch, OnlyTheTextTypedLastIsSearchedAndAnOlderSecondPageNeverRuns)
{
    addSongs({{1, "LOVE STORY", "ANNA BELL"}, {2, "LOVELY DAY", "CARA DEAN"}, {3, "LONELY", "AKON"}});
    testdb::ServerLog serverLog;

    // Keys half a second apart: the count never reaches 2.
    for (const char *key : {"l", "o"}) {
        EXPECT_EQ(sent(QString::fromLatin1(key)), QStringList{QStringLiteral("0#") + QLatin1String(key)});
        searchTicks(1);
    }
    EXPECT_TRUE(searchCalls(serverLog).isEmpty());
    EXPECT_TRUE(browser().tmrsearching.isActive());

    searchTicks(2); // the second tick after the last key
    EXPECT_EQ(tags(), (QStringList{"3", "1", "2"}));
    // A key between the pages: the list is emptied at the next first page only.
    sent(QStringLiteral("v"));
    EXPECT_EQ(browser().edtcari->text(), QStringLiteral("LOV"));
    EXPECT_EQ(songs()->count(), 3);
    searchTicks(6);
    searchTicks(3); // the delay stopped after the second page: nothing more
    EXPECT_EQ(searchCalls(serverLog),
              (QStringList{first("2,0,0,0,'LO',''"), first("2,0,0,0,'LOV',''"), rest("2,0,0,0,'LOV',''")}));
    EXPECT_EQ(tags(), (QStringList{"1", "2"}));
}

TEST_F(SongSearch, ThePagesFillTheListInTheProceduresOrderAndCloseTheConnection)
{
    for (int i = 0; i < 20; ++i)
        addSongs(
            {{100 + i, QStringLiteral("LOVE %1 AND THE VERY LONG ROAD HOME").arg(i, 2, 10, QLatin1Char('0')),
              QStringLiteral("ARTIST %1").arg(i)}});
    browser().edtcari->setText(QStringLiteral("LOVE"));
    // Each page is laid out once: the count changes once per page (and once as the
    // first page empties the list), not once per row.
    QSignalSpy counts(songs(), &MarkupListWidget::countChanged);
    songs()->addItem(QStringLiteral("<html>OLD</html>"), 1);
    counts.clear();
    searchTicks(2);

    EXPECT_EQ(counts.size(), 2);
    ASSERT_EQ(songs()->count(), 15);
    EXPECT_EQ(songs()->text(0), QStringLiteral("<html>LOVE 00 AND THE VERY LONG ROA") + QChar(0x2026) +
                                    QStringLiteral("<IND x=\"350\">ARTIST 0</html>"));
    EXPECT_EQ(songs()->tag(14), 114);
    EXPECT_EQ(songs()->hint(14), QStringLiteral("114"));
    EXPECT_EQ(songs()->currentIndex(), 0);
    EXPECT_FALSE(songsConnectionOpen());
    EXPECT_FALSE(module->AdoConn.isOpen()); // nothing on the UI thread's own connection

    counts.clear();
    searchTicks(4);
    EXPECT_EQ(counts.size(), 1);
    ASSERT_EQ(songs()->count(), 20);
    EXPECT_EQ(songs()->tag(19), 119);
    EXPECT_EQ(songs()->currentIndex(), 0);
    EXPECT_FALSE(songsConnectionOpen());
    EXPECT_FALSE(module->AdoConn.isOpen());
}

// The first page empties the list as it is asked for: no older result stays to be tapped
// while it waits.
TEST_F(SongSearch, AWaitingFirstPageLeavesNothingToTapAndAPageOfAnOlderSearchNeverReachesIt)
{
    addSongs({{3, "LONELY", "AKON"}});
    for (int i = 0; i < 20; ++i)
        addSongs({{100 + i, QStringLiteral("LOVE %1").arg(i, 2, 10, QLatin1Char('0')), "ARTIST"}});
    QStringList firstPageOfLov;
    for (int i = 0; i < 15; ++i)
        firstPageOfLov << QString::number(100 + i);
    // The songs database behind a proxy that can fall silent; each page opens its own
    // connection, so every page from now on goes through it.
    StallProxy proxy(testdb::host(), testdb::port());
    module->ServerLaguHost = proxy.address();
    finish(window->songsDb->closeConnection());
    songs()->addItem(QStringLiteral("<html>OLD</html>"), 7, QStringLiteral("7"));
    songs()->setCurrentIndex(0);
    const QPoint oldButton = songs()->imageButtonRect(0).center();
    testdb::ServerLog serverLog;

    // The first page of "LO" waits.
    browser().edtcari->setText(QStringLiteral("LO"));
    searchTicks(1);
    proxy.stall();
    browser().tmrsearchingTimer();
    // The event loop runs on while the page's connection waits at the silent peer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.accepted() == 1; }));
    EXPECT_FALSE(window->scope.idle());
    EXPECT_TRUE(dimmed(songs()));
    EXPECT_FALSE(dimmed(browser().edtcari));
    EXPECT_FALSE(window->isLocked());
    EXPECT_TRUE(tags().isEmpty());
    QTest::mouseClick(songs()->viewport(), Qt::LeftButton, Qt::NoModifier, oldButton);
    window->MainSkinNew->raiseCommand(QStringLiteral("saveplaylist"));
    EXPECT_FALSE(window->playlist->changing());
    // Ticks meanwhile start nothing: no page overlaps the one waiting.
    for (int i = 0; i < 4; ++i)
        browser().tmrsearchingTimer();
    EXPECT_EQ(browser().keytime, 2);
    // The guest types on; the answer for "LO" comes after.
    browser().typeIntoSearch(QStringLiteral("V"));
    proxy.resume();
    settle();
    EXPECT_TRUE(tags().isEmpty());
    EXPECT_FALSE(dimmed(songs()));

    // The rest of "LOV" waits, and the text changes again.
    searchTicks(2);
    EXPECT_EQ(tags(), firstPageOfLov);
    searchTicks(3);
    proxy.stall();
    browser().tmrsearchingTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.accepted() == 3; }));
    EXPECT_FALSE(window->scope.idle());
    EXPECT_TRUE(dimmed(songs()));
    EXPECT_FALSE(browser().tmrsearching.isActive());
    browser().edtcari->setText(QStringLiteral("LONE"));
    EXPECT_TRUE(browser().tmrsearching.isActive());
    proxy.resume();
    settle();
    EXPECT_EQ(tags(), firstPageOfLov);
    EXPECT_FALSE(dimmed(songs()));

    searchTicks(2);
    EXPECT_EQ(tags(), QStringList{"3"});
    EXPECT_EQ(searchCalls(serverLog), (QStringList{first("2,0,0,0,'LO',''"), first("2,0,0,0,'LOV',''"),
                                                   rest("2,0,0,0,'LOV',''"), first("2,0,0,0,'LONE',''")}));
    EXPECT_TRUE(testdb::query(databases.songs(), QStringLiteral("SELECT ukey FROM playlist")).empty());
    EXPECT_FALSE(songsConnectionOpen());
}

TEST_F(SongSearch, AnEmptySecondPageLeavesTheFirstPageAndTheGuestsChoice)
{
    addSongs({{1, "LOVE STORY", "ANNA BELL"}, {2, "LOVELY DAY", "CARA DEAN"}, {3, "LOVE ME", "BOB"}});
    browser().edtcari->setText(QStringLiteral("LOVE"));
    searchTicks(2);
    ASSERT_EQ(songs()->count(), 3);
    window->state.pilihplay = 1;
    tapRow(songs(), 2);
    EXPECT_EQ(window->state.pilihplay, 0);

    searchTicks(4);
    EXPECT_EQ(tags(), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(songs()->currentIndex(), 2);
    // "play" now acts on the song list.
    EXPECT_EQ(sent(QStringLiteral("play")), QStringList{QStringLiteral("1#2")});
}

TEST_F(SongSearch, AFailedSearchEndsWithAnEmptyListAndALogLinePerPage)
{
    songs()->addItem(QStringLiteral("<html>OLD<IND x=\"350\">ENTRY</html>"), 7, QStringLiteral("7"));
    const QStringList logBefore = logEntries();
    testdb::runSql(databases.songs(), QStringLiteral("DROP PROCEDURE CariJudulArtis;"));
    browser().edtcari->setText(QStringLiteral("LOVE"));
    searchTicks(6);
    EXPECT_EQ(songs()->count(), 0);
    EXPECT_FALSE(browser().tmrsearching.isActive());
    EXPECT_FALSE(songsConnectionOpen());
    EXPECT_FALSE(module->AdoConn.isOpen());
    const QStringList added = logEntries().mid(logBefore.size());
    ASSERT_EQ(added.size(), 2);
    for (const QString &line : added)
        EXPECT_TRUE(line.startsWith(QLatin1String("Timer Searching PROCEDURE ")) &&
                    line.contains(QLatin1String("CariJudulArtis does not exist")))
            << line.toStdString();
}

// The test databases are made without the second-chance search, as an older venue's.
TEST_F(SongSearch, ASongsDatabaseWithoutTheSecondChanceIsAskedOnlyOnce)
{
    const QStringList logBefore = logEntries();
    const testdb::ServerLog serverLog;
    for (const char *text : {"STORY LOVE", "KTS"}) {
        browser().edtcari->setText(QString::fromLatin1(text));
        searchTicks(6);
        EXPECT_EQ(songs()->count(), 0);
        EXPECT_TRUE(browser().closeMatchesNote->isHidden());
    }
    EXPECT_EQ(
        tabletStatements(serverLog),
        (QStringList{first("1,0,0,0,'STORY%LOVE',''"), QStringLiteral("CALL CariPintar('STORY LOVE',1,0,0)"),
                     rest("1,0,0,0,'STORY%LOVE',''"), first("2,0,0,0,'KTS',''"), rest("2,0,0,0,'KTS',''")}));
    EXPECT_EQ(logEntries(), logBefore);
}

// A category list the database could not fill at the standby reset is asked for again
// when the guest opens it; a filled one is not.
TEST_F(SongSearch, AnEmptyCategoryListIsLoadedAgainWhenOpened)
{
    MarkupListWidget *lvkategori = browser().lvkategori;
    lvkategori->clear(); // as after a load that failed
    QSignalSpy categories(window->FThread.get(), &ThreadDataCari::categoriesReady);
    EXPECT_TRUE(sent(QStringLiteral("category")).isEmpty());
    ASSERT_TRUE(waitForSignals(categories));
    QCoreApplication::processEvents();
    EXPECT_EQ(lvkategori->count(), 13);
    EXPECT_TRUE(lvkategori->isVisibleTo(window.get()));

    const testdb::ServerLog serverLog;
    sent(QStringLiteral("category"));
    // A request of the test's own behind whatever the tap asked for: when its rows are
    // in, anything the tap asked for has reached the server before it.
    window->FThread->ExecSQLC(calltext::ViewKategori(), 99);
    ASSERT_TRUE(waitForSignals(categories, 2));
    EXPECT_EQ(serverLog.statements().filter(QStringLiteral("ViewKategori")).size(), 1);
    EXPECT_EQ(lvkategori->count(), 13);
}

TEST_F(SongSearch, PickingACategoryResetsTheSearchAndTellsThePlayer)
{
    addSongs({{1, "LOVE STORY", "ANNA BELL", 2},
              {2, QString::fromUtf8("月亮代表"), "TERESA", 3},
              {3, QString::fromUtf8("甜蜜蜜"), "TERESA", 3}});
    testdb::runSql(databases.songs(), QStringLiteral("INSERT INTO golongan VALUES (42, 'KLASIK');"));
    QSignalSpy categories(window->FThread.get(), &ThreadDataCari::categoriesReady);
    window->FThread->ExecSQLC(calltext::ViewKategori(), 3);
    // The worker may have answered before the wait begins.
    ASSERT_TRUE(waitForSignals(categories));
    MarkupListWidget *lvkategori = browser().lvkategori;
    ASSERT_EQ(lvkategori->count(), 14);

    browser().edtcari->setText(QStringLiteral("LOVE"));
    browser().cbMode->setCurrentIndex(3);
    EXPECT_TRUE(sent(QStringLiteral("category")).isEmpty());
    EXPECT_TRUE(lvkategori->isVisibleTo(window.get()));

    testdb::ServerLog serverLog;
    EXPECT_EQ(player.commands().size(), 0);
    tapRow(lvkategori, 3); // MANDARIN
    EXPECT_EQ(player.commands(), QStringList{QStringLiteral("28#3")});
    EXPECT_TRUE(browser().edtcari->text().isEmpty());
    EXPECT_EQ(browser().cbMode->currentIndex(), 0);
    EXPECT_EQ(window->state.pSiGol, 3);
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.nomer_songlist.text")),
              QStringLiteral("1"));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.txt_kategori.text")),
              QStringLiteral("MANDARIN"));
    EXPECT_FALSE(lvkategori->isVisibleTo(window.get()));
    searchTicks(2);
    EXPECT_EQ(searchCalls(serverLog), QStringList{first("1,3,0,0,'',''")});
    EXPECT_EQ(tags(), (QStringList{"2", "3"}));

    // An id the skin has no label for keeps the label and is still sent.
    sent(QStringLiteral("category"));
    lvkategori->scrollToItem(13);
    tapRow(lvkategori, 13);
    EXPECT_EQ(player.commands().last(), QStringLiteral("28#42"));
    EXPECT_EQ(window->state.pSiGol, 42);
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.txt_kategori.text")),
              QStringLiteral("MANDARIN"));
    EXPECT_TRUE(logLinesTagged(QStringLiteral("LvKategori ")).isEmpty());
}

TEST_F(SongSearch, SkinCommandsChangeWhatIsSearchedAndRestartTheDelay)
{
    struct Case
    {
        const char *command;
        QString code;
        QString args; // of the first page searched after it, with the text "ROSE"
    };
    const Case cases[] = {
        {"singer", "29#0", "2,0,0,0,'','ROSE'"},   {"tittle", "29#1", "2,0,0,0,'ROSE',''"},
        {"top", "40#1", "2,0,0,1,'ROSE',''"},      {"popular", "40#3", "2,0,0,3,'ROSE',''"},
        {"songlist", "40#0", "2,0,0,0,'ROSE',''"},
    };
    browser().edtcari->setText(QStringLiteral("ROSE"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        window->state.pSiGol = 5;
        window->MainSkinNew->SetVariable(QStringLiteral("_root.txt_kategori.text"),
                                         QStringLiteral("CHILDREN"));
        searchTicks(3);
        EXPECT_EQ(sent(QString::fromLatin1(c.command)), QStringList{c.code});
        EXPECT_EQ(browser().keytime, 0);
        testdb::ServerLog serverLog;
        searchTicks(2);
        const bool listMode = c.code.startsWith(QLatin1String("40#"));
        const QString args =
            listMode ? c.args : QString(c.args).replace(QStringLiteral("2,0,"), QStringLiteral("2,5,"));
        EXPECT_EQ(searchCalls(serverLog), QStringList{first(args)});
        EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.txt_kategori.text")),
                  QLatin1String(listMode ? "ALL" : "CHILDREN"));
    }
}

TEST_F(SongSearch, ClearRestartsTheDelayOnlyWhenTheFieldHeldText)
{
    browser().restartSearchDelay();
    searchTicks(3);
    EXPECT_EQ(sent(QStringLiteral("clear")), QStringList{QStringLiteral("35#")});
    EXPECT_EQ(browser().keytime, 3);

    sent(QStringLiteral("a"));
    searchTicks(1);
    sent(QStringLiteral("clear"));
    EXPECT_EQ(browser().keytime, 0);
    EXPECT_TRUE(browser().edtcari->text().isEmpty());
}

} // namespace
