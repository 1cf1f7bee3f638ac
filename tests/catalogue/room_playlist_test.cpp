// The room playlist of the real window against the real songs database and a scripted
// room player: the reload, adding, removing, swapping, moving to the top and playing at
// once, with the exact statements the server receives and the rows they leave.
#include "catalogue_window.h"
#include "data/db_channel.h"
#include "data/tfmodule.h"
#include "log/failure.h"
#include "stall_proxy.h"

#include <QFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QRegularExpression>
#include <memory>
#include <qcoro/qcorofuture.h>

namespace {

// Fixture for the room playlist: it seeds five songs into the real songs database, and its helpers
// write playlist rows, read them back in playing order, and control the playlist's pause between a
// change and its reload.
class Playlist : public CatalogueWindow
{
protected:
    void SetUp() override
    {
        CatalogueWindow::SetUp();
        // If the base setup stopped on a fatal failure, the window and databases may not exist, so
        // no songs are added.
        if (HasFatalFailure())
            return;
        // Song ids 1 to 5 follow the titles' initials V to Z, so the tests' song lists such as
        // {"1", "4", "5"} read as V, Y, Z.
        addSongs({{1, "VIVA LA VIDA", "COLDPLAY"},
                  {2, "WONDERWALL", "OASIS"},
                  {3, "XANADU", "OLIVIA NEWTON-JOHN AND ELO"},
                  {4, "YELLOW", "COLDPLAY"},
                  {5, "ZOMBIE", "THE CRANBERRIES"}});
    }

    RoomPlaylist &playlist() { return *window->playlist; }
    // The exact listing call a reload sends for room 'VIP 3', in the form tabletStatements
    // returns, so whole statement lists can be compared with ==.
    const QString listing = logged(QStringLiteral("CALL ListPlayList('VIP 3');"));
    MarkupListWidget *entries() { return playlist().lvPlaylistnNew; }

    // Rows of the room, each with its key, song and idplaylist, in the order given.
    struct Row
    {
        QString ukey;
        int idlagu;
        int idplaylist;
    };
    // Writes every row in one multi-row INSERT. At least one row is needed, or the statement has
    // no values. The key is written between quotes as given, so keys must hold no apostrophe. The
    // room name goes through quoted().
    void addRows(const QString &namaroom, std::initializer_list<Row> rows)
    {
        QStringList values;
        for (const Row &row : rows)
            values << QStringLiteral("(%1, %2, '%3', %4)")
                          .arg(quoted(namaroom))
                          .arg(row.idplaylist)
                          .arg(row.ukey)
                          .arg(row.idlagu);
        // The rows go straight into the table, not through the procedures, so the test alone sets
        // idplaylist. It may leave gaps (7) or repeat numbers; ties are then broken by insertion
        // id.
        testdb::runSql(databases.songs(),
                       QStringLiteral("INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu) VALUES ") +
                           values.join(QLatin1Char(',')) + QLatin1Char(';'));
    }
    // V W X Y Z: songs 1 to 5 under idplaylist 1 to 5, shown in the list.
    // The result list after the first page of a search for `text`.
    MarkupListWidget *searchResults(const QString &text)
    {
        // Setting the text alone runs no search. The two timer ticks, each settled, bring back the
        // first page. The same widget is returned every call, so callers may compare the pointer.
        window->songBrowser->edtcari->setText(text);
        for (int i = 0; i < 2; ++i) {
            window->songBrowser->tmrsearchingTimer();
            settle();
        }
        return window->songBrowser->AdvSonglist;
    }

    void fiveEntries()
    {
        // idplaylist equals the position, so up and down swap neighbouring numbers, e.g. up at
        // index 2 sends GantiUrutanPlaylist(3,2,...). The reload with 0 selects the first entry.
        addRows(room, {{"KV", 1, 1}, {"KW", 2, 2}, {"KX", 3, 3}, {"KY", 4, 4}, {"KZ", 5, 5}});
        finish(playlist().PlaylistView(0));
    }

    // The room's rows in playing order as "key:idplaylist".
    QStringList stored()
    {
        // Ordering by id after idplaylist keeps rows with the same number in insertion order.
        // After a priority, for example, the moved entry reads "KX:0" and comes first.
        QStringList out;
        for (const QStringList &row :
             testdb::query(databases.songs(),
                           QStringLiteral("SELECT ukey, idplaylist FROM playlist WHERE namaroom='VIP 3' "
                                          "ORDER BY idplaylist, id")))
            out << row.value(0) + QLatin1Char(':') + row.value(1);
        return out;
    }

    QStringList captions()
    {
        QStringList out;
        for (int i = 0; i < entries()->count(); ++i)
            out << entries()->caption(i);
        return out;
    }

    // What the server and the player had received when the playlist paused.
    struct AtPause
    {
        QStringList statements;
        QStringList commands;
    };
    // Makes each pause of the playlist take a snapshot, so a test can see what had already reached
    // the server and the player between a change and its reload. serverLog and record are captured
    // by reference and must outlive every change that may still pause.
    void recordAtPause(const testdb::ServerLog &serverLog, std::vector<AtPause> &record)
    {
        playlist().pause = [this, &serverLog, &record](int msecs) {
            // Every change is expected to ask for a 100 ms pause.
            EXPECT_EQ(msecs, 100);
            record.push_back({tabletStatements(serverLog), player.commands()});
            // The pause is recorded but does not wait, so the change goes on to its reload at
            // once.
            return noWait();
        };
    }

    // The room's songs in playing order.
    QStringList storedSongs()
    {
        QStringList out;
        for (const QStringList &row : testdb::query(
                 databases.songs(), QStringLiteral("SELECT idlagu FROM playlist WHERE namaroom='VIP 3' "
                                                   "ORDER BY idplaylist, id")))
            out << row.value(0);
        return out;
    }

    // The playlist's pauses held until openGate(): the change that pauses first stays under
    // way meanwhile, while the databases and the player are free for anything else.
    void holdPauses()
    {
        // A fresh promise for each hold. Every pause from now on waits on this one future, so the
        // first change to pause stops there, and every later change queues behind it.
        gate = std::make_unique<QPromise<void>>();
        gate->start();
        gatePassed = false;
        playlist().pause = [this](int) { return passGate(gate->future(), &gatePassed); };
    }
    void openGate()
    {
        // Finishing the promise lets the held change resume. Its coroutine runs only from the
        // event loop, so the loop is spun in 5 ms slices until it has. Then settle() lets the
        // queued changes run in turn.
        gate->finish();
        while (!gatePassed)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
    }
    static QCoro::Task<> passGate(QFuture<void> opened, bool *passed)
    {
        // Resumes only once the future is finished. The flag then tells openGate that the held
        // change is moving again.
        co_await opened;
        *passed = true;
    }
    std::unique_ptr<QPromise<void>> gate;
    bool gatePassed = false;
};

TEST_F(Playlist, TheReloadShowsTheRoomsEntriesWithCountAndSelection)
{
    // Keys are listed out of order and with a gap (idplaylist 1, 2, 7), so the reload must sort by
    // idplaylist. The VIP 4 row must not show.
    addRows(room, {{"K1", 3, 2}, {"K2", 1, 1}, {"K3", 5, 7}});
    addRows(QStringLiteral("VIP 4"), {{"K9", 2, 1}});
    struct Case
    {
        int urutan;
        int selected;
    };
    // urutan is the index to select after the reload: an index in range is kept, -1 selects
    // nothing, and any other index out of range (3, 99, -2) falls back to the first entry.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{-1, -1}, Case{3, 0}, Case{99, 0}, Case{-2, 0}}) {
        testdb::ServerLog serverLog;
        finish(playlist().PlaylistView(c.urutan));
        EXPECT_EQ(tabletStatements(serverLog), QStringList{listing});
        EXPECT_EQ(entries()->currentIndex(), c.selected) << "urutan " << c.urutan;
    }
    EXPECT_EQ(playlist().lblCountPlaylist->text(), QStringLiteral("3"));
    ASSERT_EQ(entries()->count(), 3);
    // K2, K1, K3 follows idplaylist 1, 2, 7, not the insertion order.
    EXPECT_EQ(captions(), (QStringList{"K2", "K1", "K3"}));
    // The row's text is the title, then the artist cut short with an ellipsis.
    EXPECT_EQ(entries()->text(1),
              QStringLiteral("<html>XANADU - OLIVIA NEWTON-") + QChar(0x2026) + QStringLiteral("</html>"));
    // Row 1 is K1: its tag is its idplaylist (2) and its hint its song id (3).
    EXPECT_EQ(entries()->tag(1), 2);
    EXPECT_EQ(entries()->hint(1), QStringLiteral("3"));
}

// A playlist of its own whose now-playing refresh is recorded.
TEST_F(Playlist, EveryReloadRefreshesNowPlayingAndAFailedOneStillUpdatesTheCounter)
{
    QList<int> refreshed;
    // Its own playlist, so the refresh callback, which records the song id and returns at once,
    // can be observed.
    RoomPlaylist own(*window->context, window.get(), *window->songBrowser->AdvSonglist,
                     [&refreshed](int songId) {
                         refreshed << songId;
                         return noWait();
                     });
    // The id of the song now playing is what each successful reload passes to the refresh.
    window->state.onplay = 1021;
    addRows(room, {{"K1", 1, 1}, {"K2", 2, 2}});
    finish(own.PlaylistView(1));
    EXPECT_EQ(refreshed, QList<int>{1021});
    EXPECT_EQ(own.lblCountPlaylist->text(), QStringLiteral("2"));

    // With the table renamed, the listing fails: the reload throws, and the refresh is not called.
    testdb::runSql(databases.songs(), QStringLiteral("RENAME TABLE playlist TO playlist_gone;"));
    EXPECT_THROW(finish(own.PlaylistView(1)), roomdeck::Failure);
    EXPECT_EQ(refreshed, QList<int>{1021});
    // The counter drops to 0, while the list keeps its two old entries and the selection.
    EXPECT_EQ(own.lblCountPlaylist->text(), QStringLiteral("0"));
    EXPECT_EQ(own.lvPlaylistnNew->count(), 2);
    EXPECT_EQ(own.lvPlaylistnNew->currentIndex(), 1);

    testdb::runSql(databases.songs(),
                   QStringLiteral("RENAME TABLE playlist_gone TO playlist; DELETE FROM playlist;"));
    // A successful reload of an empty room refreshes again and leaves nothing selected (-1).
    finish(own.PlaylistView(0));
    EXPECT_EQ(refreshed, (QList<int>{1021, 1021}));
    EXPECT_EQ(own.lblCountPlaylist->text(), QStringLiteral("0"));
    EXPECT_EQ(own.lvPlaylistnNew->count(), 0);
    EXPECT_EQ(own.lvPlaylistnNew->currentIndex(), -1);
}

// Taps that come while a change waits for the database: each acts, after the one before it,
// on the entry selected at its tap, as if it had come once the one before was done.
TEST_F(Playlist, EveryTapWhileAChangeWaitsActsInTurn)
{
    // "W" matches only WONDERWALL, song 2, whose row button the "+" taps use.
    MarkupListWidget *songs = searchResults(QStringLiteral("W"));
    ASSERT_EQ(songs->count(), 1);
    songs->setCurrentIndex(0);
    // The songs database behind a silent proxy: the first change surely waits meanwhile.
    StallProxy proxy(testdb::host(), testdb::port());
    // The open connection is closed, so the next change connects through the proxy and can be
    // stalled.
    finish(window->songsDb->closeConnection());
    module->ServerLaguHost = proxy.address();

    struct Case
    {
        const char *name;
        int selected;                   // the playlist entry selected before the taps
        std::vector<const char *> taps; // skin commands; "+" is the results' button
        QStringList songs;              // the room's songs in playing order afterwards
        QStringList commands;           // what the player was told
    };
    // Worked example for "two ups": Y at 3 swaps with X, so the selection moves to 2. The second
    // up swaps it with W, giving 1 4 2 3 5. For "a second play", X (37#3) leaves, the selection
    // falls back to 0, and V plays (37#1).
    const Case cases[] = {
        {"two ups move the entry two places", 3, {"up", "up"}, {"1", "4", "2", "3", "5"}, {"21#", "21#"}},
        {"a second delete removes the entry selected after the first",
         2,
         {"delete", "delete"},
         {"1", "4", "5"},
         {"21#", "21#"}},
        {"a second delete after the first entry's removes the next",
         0,
         {"delete", "delete"},
         {"3", "4", "5"},
         {"21#", "21#"}},
        {"a second play plays the first entry", 2, {"play", "play"}, {"2", "4", "5"}, {"37#3", "37#1"}},
        {"the same song saved twice",
         0,
         {"saveplaylist", "saveplaylist"},
         {"1", "2", "3", "4", "5", "2", "2"},
         {"20#", "20#"}},
        {"the same song's button twice", 0, {"+", "+"}, {"1", "2", "3", "4", "5", "2", "2"}, {"20#", "20#"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist;"));
        fiveEntries();
        entries()->setCurrentIndex(c.selected);
        // pilihplay 1 makes "play" act on the playlist rather than on the song list, as a tap on
        // the playlist does.
        window->state.pilihplay = 1;
        // Only commands sent from here on are compared.
        const qsizetype before = player.commands().size();
        // From now on the first change's statement waits at the silent proxy, so every tap below
        // arrives while it waits.
        proxy.stall();
        for (const char *tap : c.taps) {
            if (QLatin1String(tap) == QLatin1String("+"))
                QTest::mouseClick(songs->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  songs->imageButtonRect(0).center());
            else
                window->MainSkinNew->raiseCommand(QString::fromLatin1(tap));
            // Each tap finds a change under way and the list dimmed by a graphics effect.
            EXPECT_TRUE(playlist().changing());
            EXPECT_NE(entries()->graphicsEffect(), nullptr);
        }
        // Once the proxy answers, settle() lets the queued taps run one after another.
        proxy.resume();
        settle();

        EXPECT_EQ(storedSongs(), c.songs);
        EXPECT_EQ(player.commands().mid(before), c.commands);
        EXPECT_FALSE(playlist().changing());
        // When the queue is empty, the effect is removed again.
        EXPECT_EQ(entries()->graphicsEffect(), nullptr);
    }
}

// A change acts on the song or entry the guest tapped, whatever happened before it ran: an
// earlier change under way (held at its pause) leaves time for a new results page, its
// own reload, or other changes moving and removing entries.
TEST_F(Playlist, AQueuedChangeActsOnTheSongOrEntryTappedWhateverRanBeforeIt)
{
    // The first action of each case is the change held at its pause. Later actions tap while it
    // waits, and each must still act on what was under the finger at its tap.
    enum class Step {
        AddButton,    // the results list's button on `row`
        SaveSelected, // the results list's `row` selected, then "saveplaylist"
        Search,       // a new first page of results for `text`
        Command,      // the playlist's `row` tapped, then the skin's `text`
        PlayButton,   // the playlist's button on `row`
    };
    struct Action
    {
        Step step;
        int row;
        const char *text;
    };
    struct Case
    {
        const char *name;
        std::vector<Action> actions; // the first is the change held under way
        QStringList songs;           // the room's songs in playing order afterwards
        QStringList plays;           // what the player was told to play
        int gone;                    // log lines of a change whose entry left the playlist
    };
    // Worked example for the first case: V plays (37#1) and leaves. The button tapped on the "W"
    // results adds song 2; the results then become "Z", and the second tap adds 5. This gives 2 3
    // 4 5 2 5, although both adds ran after the new page.
    const Case cases[] = {
        {"a new results page between the adds' taps and their turns",
         {{Step::PlayButton, 0, ""},
          {Step::AddButton, 0, ""},
          {Step::Search, 0, "Z"},
          {Step::AddButton, 0, ""}},
         {"2", "3", "4", "5", "2", "5"},
         {"37#1"},
         0},
        {"a new results page after saveplaylist",
         {{Step::PlayButton, 0, ""}, {Step::SaveSelected, 0, ""}, {Step::Search, 0, "Z"}},
         {"2", "3", "4", "5", "2"},
         {"37#1"},
         0},
        {"the reload after an add selects the first entry",
         {{Step::SaveSelected, 0, ""}, {Step::Command, 2, "delete"}, {Step::Command, 3, "play"}},
         {"1", "2", "5", "2"},
         {"37#4"},
         0},
        {"an earlier play removes an entry above the tapped one",
         {{Step::PlayButton, 0, ""}, {Step::PlayButton, 3, ""}, {Step::Command, 2, "down"}},
         {"2", "5", "3"},
         {"37#1", "37#4"},
         0},
        {"an earlier move to the top shifts the entries",
         {{Step::PlayButton, 0, ""}, {Step::Command, 4, "priority"}, {Step::Command, 3, "up"}},
         {"5", "2", "4", "3"},
         {"37#1"},
         0},
        {"the entry tapped was removed by an earlier change",
         {{Step::PlayButton, 1, ""}, {Step::Command, 1, "delete"}},
         {"1", "3", "4", "5"},
         {"37#2"},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist;"));
        fiveEntries();
        MarkupListWidget *songs = searchResults(QStringLiteral("W"));
        ASSERT_EQ(songs->count(), 1);
        const qsizetype commandsBefore = player.commands().size();
        // "Playlist " lines are counted from here, so that earlier ones are not compared.
        const qsizetype goneBefore = logLinesTagged(QStringLiteral("Playlist ")).size();
        holdPauses();
        for (const Action &a : c.actions) {
            switch (a.step) {
            case Step::AddButton:
                tapButton(songs, a.row);
                break;
            case Step::SaveSelected:
                tapRow(songs, a.row);
                window->MainSkinNew->raiseCommand(QStringLiteral("saveplaylist"));
                break;
            case Step::Search:
                // A new search refills the same widget, so the pointer held as songs stays valid.
                ASSERT_EQ(searchResults(QString::fromLatin1(a.text)), songs);
                break;
            case Step::Command:
                // The row is scrolled into view first, so the click lands on it.
                entries()->scrollToItem(a.row);
                tapRow(entries(), a.row);
                window->MainSkinNew->raiseCommand(QString::fromLatin1(a.text));
                break;
            case Step::PlayButton:
                entries()->scrollToItem(a.row);
                tapButton(entries(), a.row);
                break;
            }
            // After each action the first change must still be held; otherwise the later taps
            // would not have been queued behind it.
            settle();
            ASSERT_TRUE(playlist().changing()) << "the first change must still be under way";
        }
        // Only now do the held change and every queued one run, in tap order.
        openGate();

        EXPECT_EQ(storedSongs(), c.songs);
        QStringList plays;
        // Only play commands (37#) are compared; the adds' 20# and the moves' 21# are left out.
        for (const QString &command : player.commands().mid(commandsBefore))
            if (command.startsWith(QLatin1String("37#")))
                plays << command;
        EXPECT_EQ(plays, c.plays);
        // Only the case whose tapped entry was already removed logs one "Playlist " line, and
        // deletes nothing else.
        EXPECT_EQ(logLinesTagged(QStringLiteral("Playlist ")).size() - goneBefore, c.gone);
        EXPECT_FALSE(playlist().changing());
    }
}

TEST_F(Playlist, TheResultsButtonAddsTheSongThenReloadsThenTellsThePlayer)
{
    MarkupListWidget *songs = searchResults(QStringLiteral("W"));
    ASSERT_EQ(songs->count(), 1);
    // Song 999 is not in the catalogue, and the last item has no song at all (tag 0).
    songs->addItem(QStringLiteral("<html>GONE<IND x=\"350\">NOBODY</html>"), 999, QStringLiteral("999"));
    songs->addItem(QStringLiteral("<html>NO SONG</html>"), 0);

    testdb::ServerLog serverLog;
    // The same song twice: each tap saves, then reloads, so the statements alternate save,
    // listing, save, listing.
    for (int i = 0; i < 2; ++i)
        tapButton(songs, 0);
    EXPECT_EQ(window->state.IdlaguSelect, 2);
    EXPECT_EQ(player.commands(), (QStringList{"20#", "20#"}));
    const QStringList statements = tabletStatements(serverLog);
    ASSERT_EQ(statements.size(), 4);
    // The third argument is a key of six digits or capital letters, made by the tablet.
    const QRegularExpression save(QStringLiteral("^CALL SavePlaylist\\(2,'VIP 3','([0-9A-Z]{6})'\\)$"));
    const auto firstSave = save.match(statements[0]);
    const auto secondSave = save.match(statements[2]);
    ASSERT_TRUE(firstSave.hasMatch()) << statements[0].toStdString();
    ASSERT_TRUE(secondSave.hasMatch()) << statements[2].toStdString();
    EXPECT_EQ(statements[1], listing);
    EXPECT_EQ(statements[3], listing);
    // The same song twice: two entries, each with its own key.
    EXPECT_EQ(captions(), (QStringList{firstSave.captured(1), secondSave.captured(1)}));
    EXPECT_EQ(playlist().lblCountPlaylist->text(), QStringLiteral("2"));

    // A song the catalogue does not know: logged, the player not told.
    tapButton(songs, 1);
    // The tap still selects the row, even though its save fails.
    EXPECT_EQ(songs->currentIndex(), 1);
    const QStringList failures = logLinesTagged(QStringLiteral("Save Right "));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QLatin1String("999"))) << failures[0].toStdString();
    // An entry without a song is never added.
    tapButton(songs, 2);
    // Neither the unknown song nor the empty row reached the player or the table.
    EXPECT_EQ(player.commands().size(), 2);
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(Playlist, SavePlaylistTellsThePlayerBeforeTheReloadAndOnlyLogsItsFailures)
{
    MarkupListWidget *songs = window->songBrowser->AdvSonglist;
    testdb::ServerLog serverLog;
    std::vector<AtPause> atPause;
    recordAtPause(serverLog, atPause);

    // Nothing selected: nothing happens.
    EXPECT_TRUE(sent(QStringLiteral("saveplaylist")).isEmpty());
    songs->addItem(QStringLiteral("<html>ZOMBIE</html>"), 5, QStringLiteral("5"));
    songs->addItem(QStringLiteral("<html>GONE</html>"), 999, QStringLiteral("999"));
    songs->setCurrentIndex(0);
    EXPECT_EQ(sent(QStringLiteral("saveplaylist")), QStringList{QStringLiteral("20#")});
    // One pause: by then only the save had reached the server, and the player had already been
    // told 20#. The listing comes after the pause.
    ASSERT_EQ(atPause.size(), 1u);
    ASSERT_EQ(atPause[0].statements.size(), 1);
    EXPECT_TRUE(atPause[0].statements[0].startsWith(QLatin1String("CALL SavePlaylist(5,'VIP 3','")));
    EXPECT_EQ(atPause[0].commands, QStringList{QStringLiteral("20#")});
    EXPECT_EQ(tabletStatements(serverLog).mid(1), QStringList{listing});
    EXPECT_EQ(entries()->count(), 1);

    songs->setCurrentIndex(1);
    // Song 999 fails to save: nothing is sent, no row is added, and one line is logged under
    // "FSCommand ".
    EXPECT_TRUE(sent(QStringLiteral("saveplaylist")).isEmpty());
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(logLinesTagged(QStringLiteral("FSCommand ")).size(), 1);
}

TEST_F(Playlist, DeleteUpAndDownChangeTheRoomsRowsAndMoveTheSelection)
{
    struct Case
    {
        const char *command;
        int selected;
        QString statement;
        QStringList order; // keys in playing order afterwards
        int selectedAfter;
    };
    // A delete selects the entry above the removed one, except at the top, where it stays at 0. Up
    // and down swap idplaylist with the neighbour, and the selection follows the moved entry: down
    // at 3 sends (4,5) and ends at 4.
    const Case cases[] = {
        {"delete", 2, "CALL DeleteLaguPlaylist(3,'VIP 3');", {"KV", "KW", "KY", "KZ"}, 1},
        {"delete", 0, "CALL DeleteLaguPlaylist(1,'VIP 3');", {"KW", "KX", "KY", "KZ"}, 0},
        {"up", 2, "CALL GantiUrutanPlaylist(3,2,'VIP 3');", {"KV", "KX", "KW", "KY", "KZ"}, 1},
        {"down", 2, "CALL GantiUrutanPlaylist(3,4,'VIP 3');", {"KV", "KW", "KY", "KX", "KZ"}, 3},
        {"down", 3, "CALL GantiUrutanPlaylist(4,5,'VIP 3');", {"KV", "KW", "KX", "KZ", "KY"}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " at " + std::to_string(c.selected));
        testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist;"));
        fiveEntries();
        entries()->setCurrentIndex(c.selected);
        testdb::ServerLog serverLog;
        EXPECT_EQ(sent(QString::fromLatin1(c.command)), QStringList{QStringLiteral("21#")});
        EXPECT_EQ(tabletStatements(serverLog), (QStringList{logged(c.statement), listing}));
        EXPECT_EQ(captions(), c.order);
        EXPECT_EQ(entries()->currentIndex(), c.selectedAfter);
    }
}

TEST_F(Playlist, CommandsWithNothingToDoReachNeitherTheDatabaseNorThePlayer)
{
    struct Case
    {
        const char *command;
        bool filled;
        int selected;
    };
    // Each case has nothing to do: no selection, up at the top, down at the bottom, priority on
    // the entry already first, or an empty room.
    const Case cases[] = {
        {"delete", true, -1}, {"up", true, 0},       {"up", false, -1},      {"down", true, 4},
        {"down", true, -1},   {"priority", true, 0}, {"priority", true, -1}, {"priority", false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " at " + std::to_string(c.selected));
        testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist;"));
        if (c.filled)
            fiveEntries();
        else
            finish(playlist().PlaylistView(0));
        entries()->setCurrentIndex(c.selected);
        const QStringList before = stored();
        testdb::ServerLog serverLog;
        EXPECT_TRUE(sent(QString::fromLatin1(c.command)).isEmpty());
        EXPECT_TRUE(tabletStatements(serverLog).isEmpty());
        EXPECT_EQ(stored(), before);
    }
    // None of these cases is even logged as a failure.
    EXPECT_TRUE(logLinesTagged(QStringLiteral("FSCommand ")).isEmpty());
}

TEST_F(Playlist, PriorityPutsTheChosenEntryFirstAndRenumbersTheOthersByTheirFormerPlace)
{
    fiveEntries();
    entries()->setCurrentIndex(2); // X
    testdb::ServerLog serverLog;
    EXPECT_EQ(sent(QStringLiteral("priority")), QStringList{QStringLiteral("21#")});

    const QString where = QStringLiteral(" WHERE  namaroom='VIP 3' and ukey='%1';");
    const auto lookUp = [](const char *key) {
        return QStringLiteral("select  ukey from playlist  WHERE  namaroom='VIP 3' and ukey='%1' and "
                              "not(idplaylist=0) order by idplaylist asc;")
            .arg(QLatin1String(key));
    };
    const auto renumber = [&where](int number, const char *key) {
        return QStringLiteral("UPDATE playlist SET idplaylist=%1").arg(number) +
               where.arg(QLatin1String(key));
    };
    // The previous top (idplaylist 0) is first parked at 1000, and the chosen KX is set to 0. Each
    // other key is then looked up and renumbered 10 plus its former index: KV 10, KW 11, KY 13, KZ
    // 14. KX's lookup finds nothing, since 0 is excluded, so KX is not renumbered.
    EXPECT_EQ(
        tabletStatements(serverLog),
        logged(QStringList{
            QStringLiteral("UPDATE playlist SET idplaylist=1000 WHERE  namaroom='VIP 3' and idplaylist=0;"),
            QStringLiteral("UPDATE playlist SET idplaylist=0") + where.arg(QStringLiteral("KX")),
            lookUp("KV"), renumber(10, "KV"), lookUp("KW"), renumber(11, "KW"), lookUp("KX"), lookUp("KY"),
            renumber(13, "KY"), lookUp("KZ"), renumber(14, "KZ"), listing}));
    EXPECT_EQ(stored(), (QStringList{"KX:0", "KV:10", "KW:11", "KY:13", "KZ:14"}));
    EXPECT_EQ(captions(), (QStringList{"KX", "KV", "KW", "KY", "KZ"}));
    EXPECT_EQ(entries()->currentIndex(), 0);

    // Again, after a search closed the connection: the former top entry moves down.
    SearchRequest byTitle;
    byTitle.matchField = 1;
    byTitle.keyword = QStringLiteral("V");
    // A search closes the songs connection, so the second priority must open its own.
    finish(window->songBrowser->CariProcedur(byTitle));
    ASSERT_FALSE(songsConnectionOpen());
    entries()->setCurrentIndex(4);
    EXPECT_EQ(sent(QStringLiteral("priority")), QStringList{QStringLiteral("21#")});
    // KZ goes first. The parked former top, KX, is renumbered by its former place and so comes
    // right after it.
    EXPECT_EQ(captions(), (QStringList{"KZ", "KX", "KV", "KW", "KY"}));
}

TEST_F(Playlist, PlayNowByTheButtonTellsThePlayerBeforeTheEntryLeaves)
{
    fiveEntries();
    testdb::ServerLog serverLog;
    std::vector<AtPause> atPause;
    recordAtPause(serverLog, atPause);
    entries()->scrollToItem(4);
    // The button on the last row (KZ, song 5) plays it at once.
    tapButton(entries(), 4);

    ASSERT_EQ(atPause.size(), 1u);
    // At the pause the player already had 37#5, and no statement had been sent yet: the button
    // tells the player first, then deletes.
    EXPECT_EQ(atPause[0].commands, QStringList{QStringLiteral("37#5")});
    EXPECT_TRUE(atPause[0].statements.isEmpty());
    EXPECT_EQ(tabletStatements(serverLog),
              (QStringList{logged(QStringLiteral("CALL DeleteLaguPlaylist(5,'VIP 3');")), listing}));
    // The old index is gone, so the first entry is selected.
    EXPECT_EQ(captions(), (QStringList{"KV", "KW", "KX", "KY"}));
    // Index 4 no longer exists among four entries, so the selection falls back to the first entry.
    EXPECT_EQ(entries()->currentIndex(), 0);

    // A removal that fails after the player was told: logged, the entry stays.
    testdb::runSql(databases.songs(), QStringLiteral("DROP PROCEDURE DeleteLaguPlaylist;"));
    // Without the procedure the delete fails after the player was told 37#2. It is logged under
    // the list's tag, and the four rows stay.
    tapButton(entries(), 1);
    EXPECT_EQ(player.commands(), (QStringList{"37#5", "37#2"}));
    ASSERT_EQ(logLinesTagged(QStringLiteral("lvPlaylistNew GraphicClick ")).size(), 1);
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(Playlist, PlayOnThePlaylistRemovesTheEntryBeforeTellingThePlayer)
{
    fiveEntries();
    window->state.pilihplay = 0;
    // A tap on a playlist row makes "play" act on the playlist (pilihplay 1).
    tapRow(entries(), 1);
    EXPECT_EQ(window->state.pilihplay, 1);
    EXPECT_EQ(entries()->currentIndex(), 1);

    testdb::ServerLog serverLog;
    std::vector<AtPause> atPause;
    recordAtPause(serverLog, atPause);
    EXPECT_EQ(sent(QStringLiteral("play")), QStringList{QStringLiteral("37#2")});
    ASSERT_EQ(atPause.size(), 1u);
    EXPECT_TRUE(atPause[0].commands.isEmpty());
    // Unlike the button, "play" first deletes the entry (at the pause the player had been told
    // nothing), and only then sends 37#2.
    EXPECT_EQ(atPause[0].statements,
              QStringList{logged(QStringLiteral("CALL DeleteLaguPlaylist(2,'VIP 3');"))});
    EXPECT_EQ(captions(), (QStringList{"KV", "KX", "KY", "KZ"}));
    EXPECT_EQ(entries()->currentIndex(), 0);

    // Nothing selected: logged with the playlist's own tag, nothing sent.
    entries()->setCurrentIndex(-1);
    EXPECT_TRUE(sent(QStringLiteral("play")).isEmpty());
    EXPECT_EQ(logLinesTagged(QStringLiteral("lvPlaylistNew GraphicClick ")),
              QStringList{QStringLiteral("lvPlaylistNew GraphicClick No playlist entry selected")});
    // That case logs only under the list's own tag, not under "FSCommand ".
    EXPECT_TRUE(logLinesTagged(QStringLiteral("FSCommand ")).isEmpty());
}

} // namespace
