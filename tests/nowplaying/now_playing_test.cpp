// The now-playing labels and the progress display of a real player window: the
// player's answers, the clock tick, the guest's finger on the slider and the songs
// database behind the labels.
#include "catalogue/room_playlist.h"
#include "link/command_channel.h"
#include "link/progress_model.h"
#include "nowplaying/elided_label.h"
#include "nowplaying/now_playing_display.h"
#include "player_window_fixture.h"
#include "skin/skin_command_dispatcher.h"
#include "widgets/markup_list_widget.h"
#include "widgets/range_slider.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// noSong is what both labels show when no song is known; kopi and solo are the "title - artist"
// texts of rows 1021 and 1022, which SetUp inserts.
const QString noSong = QStringLiteral("No Song");
const QString kopi = QStringLiteral("Kopi Dangdut - Fahmi Shahab");
const QString solo = QStringLiteral("Bengawan Solo - Gesang");

class NowPlaying : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        // If the base set-up failed fatally, this set-up stops here, because every step below
        // reaches into window.
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As after pairing: the link works and the window takes the guest's input.
        window->state.perintahSucces = 1;
        window->unlockWindow();
        // The display's pause is replaced so that each requested length in milliseconds is
        // recorded in pauses and nothing actually waits, which lets a test assert a 150 ms pause
        // without sleeping.
        display().pause = [this](int msecs) {
            pauses << msecs;
            return noWait();
        };
        // These two songs are the ones that status answers name by id, and the labels are looked
        // up from them.
        testdb::runSql(
            databases.songs(),
            QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) "
                           "VALUES (1021, 'Kopi Dangdut', 'Fahmi Shahab', 1, 3, '2024-01-01'),"
                           " (1022, 'Bengawan Solo', 'Gesang', 1, 7, '2024-01-01');"));
    }

    NowPlayingDisplay &display() { return *window->nowPlaying; }
    ProgressModel &progress() { return window->progress; }

    // Sends `command`; the player answers with `answer`.
    void answer(const QString &command, const QString &text)
    {
        // The reply is queued before the command goes out, so it is ready when Kirim sends; settle
        // then lets the window handle the answer.
        player.queueText(text);
        window->Kirim(command);
        settle();
    }

    // Labels are returned as [now playing, next song], the order in which every expected list
    // below is written.
    QStringList labels() { return {display().Lblnowplay->text(), display().lblnextsong->text()}; }

    // The slider shows exactly what the model holds.
    void expectSliderAgrees()
    {
        // All four widgets must mirror the model, so a test that changes only the model still
        // proves the display followed.
        EXPECT_EQ(display().ProgBar->length(), progress().length());
        EXPECT_EQ(display().ProgBar->position(), progress().position());
        EXPECT_EQ(display().lblwmp->text(), progress().elapsedText());
        EXPECT_EQ(display().spnDurWmp->value(), progress().spnDurWmp());
    }

    // The x on the slider that a finger presses for `position`.
    int xFor(int position)
    {
        // The scan runs left to right and returns the first pixel that maps to position, so a
        // value covered by several pixels gives its leftmost one; a value that no pixel gives adds
        // a non-fatal failure and returns 0.
        for (int x = 0; x < display().ProgBar->width(); ++x)
            if (display().ProgBar->positionAt(x) == position)
                return x;
        ADD_FAILURE() << "no x gives " << position;
        return 0;
    }

    void fingerDown(int x)
    {
        // All finger helpers use the same y, so only x decides the position.
        QTest::mousePress(display().ProgBar, Qt::LeftButton, Qt::NoModifier, QPoint(x, 17));
    }
    void fingerMove(int x) { QTest::mouseMove(display().ProgBar, QPoint(x, 17)); }
    void fingerUp(int x)
    {
        QTest::mouseRelease(display().ProgBar, Qt::LeftButton, Qt::NoModifier, QPoint(x, 17));
        // Only the release settles, because the release is what sends the seek to the player.
        settle();
    }

    MarkupListWidget playlist;
    // Each pause the display requests is recorded here, in call order.
    QList<int> pauses;
};

TEST_F(NowPlaying, TheTabletsOwnCountEndsTheSongAndTheNextTickAsksThePlayer)
{
    // The status answer puts song 1021 at second 243 of 245, and the tablet's clock starts
    // counting from there.
    answer(QStringLiteral("33#"), QStringLiteral("11#1021;245;243;30"));
    ASSERT_EQ(labels(), (QStringList{kopi, noSong}));
    EXPECT_TRUE(progress().clockRunning());

    // One tick adds one second: 243 becomes 244, which is shown as 04:04 (4 * 60 + 4).
    display().Timer1Timer();
    settle();
    EXPECT_EQ(progress().position(), 244);
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("04:04"));
    EXPECT_EQ(labels(), (QStringList{kopi, noSong}));
    expectSliderAgrees();

    // 244 -> 245 of 245: the song is over as far as the tablet can tell.
    display().Timer1Timer();
    settle();
    // Once the count reaches the length, position and elapsed reset to 0 and both labels fall back
    // to No Song. bacaDurasiwmp is set to 1, yet no second 33# goes out and no pause is requested
    // on this tick.
    EXPECT_EQ(progress().position(), 0);
    EXPECT_EQ(progress().spnDurWmp(), 0);
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("00:00"));
    EXPECT_EQ(labels(), (QStringList{noSong, noSong}));
    EXPECT_EQ(window->state.bacaDurasiwmp, 1);
    EXPECT_EQ(player.commands(), QStringList{QStringLiteral("33#")});
    EXPECT_TRUE(pauses.isEmpty());
    expectSliderAgrees();

    // The next tick asks; the player reports the next song, whose labels follow the pause.
    player.queueText(QStringLiteral("5#200#1022"));
    display().Timer1Timer();
    settle();
    EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("33#"), QStringLiteral("33#")}));
    // A single 150 ms pause precedes the switch to song 1022, whose length is 200.
    EXPECT_EQ(pauses, QList<int>{150});
    EXPECT_EQ(window->state.onplay, 1022);
    EXPECT_EQ(window->state.bacaDurasiwmp, 0);
    EXPECT_EQ(labels(), (QStringList{solo, noSong}));
    EXPECT_EQ(progress().length(), 200);
    EXPECT_EQ(progress().position(), 1);
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("00:01"));
    expectSliderAgrees();
    // The test expects nothing logged under Timer1Timer across all three ticks.
    EXPECT_TRUE(logEntries().filter(QStringLiteral("Timer1Timer")).isEmpty());
}

TEST_F(NowPlaying, ReleasingTheSliderSeeksButNeverIntoTheLastFiveSeconds)
{
    // Each pair is (pressed, seek) for a 245-second song. Any press above 240, that is length
    // minus 5, seeks to 240 (243, 245 and 241 all give 240), while 240 and below seek exactly
    // where pressed.
    const std::pair<int, int> cases[] = {{243, 240}, {245, 240}, {241, 240}, {240, 240}, {120, 120}, {0, 0}};
    answer(QStringLiteral("33#"), QStringLiteral("11#1021;245;100;30"));
    // With the clock stopped, the position read after each release is the seek alone and not the
    // seek plus a tick.
    progress().stopClock(); // no tick may move the song while the finger is on it
    for (const auto &[pressed, seek] : cases) {
        SCOPED_TRACE(pressed);
        const int x = xFor(pressed);
        fingerDown(x);
        EXPECT_EQ(progress().position(), pressed) << "the finger moves the song's position";
        fingerUp(x);
        // Each release sends "34#" followed by the seek second.
        EXPECT_EQ(player.commands().constLast(), QStringLiteral("34#%1").arg(seek));
        EXPECT_EQ(progress().position(), seek);
        expectSliderAgrees();
    }
    // The total is one 33# plus one command per case, so pressing sends nothing and each release
    // sends exactly one.
    EXPECT_EQ(player.commands().size(), 1 + int(std::size(cases)));
}

TEST_F(NowPlaying, TheClockLeavesTheThumbToTheFingerThatHoldsIt)
{
    answer(QStringLiteral("33#"), QStringLiteral("11#1021;245;100;30"));
    // Elapsed is pinned at 100 seconds before the press, so the label check below can tell whether
    // the finger or a tick touched it.
    progress().setSpnDurWmp(100);
    const int end = xFor(245);
    fingerDown(end);
    ASSERT_EQ(progress().position(), 245);

    // Held at the end of the track, the tick neither moves it nor ends the song.
    display().Timer1Timer();
    settle();
    display().Timer1Timer();
    settle();
    EXPECT_EQ(progress().position(), 245);
    // 01:40 is still the 100 seconds set above. Neither the finger's 245 nor the two ticks reach
    // the elapsed label while the thumb is held.
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("01:40"));
    EXPECT_EQ(labels(), (QStringList{kopi, noSong}));
    // Held at the length, the song is not treated as ended, so bacaDurasiwmp stays 0.
    EXPECT_EQ(window->state.bacaDurasiwmp, 0);

    fingerUp(end);
    // The release falls under the five-second rule, so 245 becomes 240.
    EXPECT_EQ(player.commands().constLast(), QStringLiteral("34#240"));
    display().Timer1Timer();
    settle();
    // After the release the clock counts again, from 240 to 241, shown as 04:01.
    EXPECT_EQ(progress().position(), 241);
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("04:01"));
}

TEST_F(NowPlaying, WhileNothingPlaysTheSliderStaysAtZeroAndNothingIsSent)
{
    ASSERT_EQ(window->state.onplay, 0);
    // Going by the position-report cases, this answer means position 0 and length 245. The slider
    // therefore has a range to press into, while onplay stays 0.
    answer(QStringLiteral("33#"), QStringLiteral("7#0#245"));
    const int x = xFor(120);

    // Nothing plays and nothing is paused: every change snaps back.
    fingerDown(x);
    // With no song and no pause, press, drag and release all leave the slider at 0.
    EXPECT_EQ(progress().position(), 0);
    EXPECT_EQ(display().ProgBar->position(), 0);
    fingerMove(xFor(200));
    EXPECT_EQ(display().ProgBar->position(), 0);
    fingerUp(xFor(200));
    EXPECT_EQ(display().ProgBar->position(), 0);

    // Paused with no song: the finger may drag, but the release puts it back.
    window->state.bpause = true;
    progress().setSpnDurWmp(77);
    fingerDown(x);
    EXPECT_EQ(display().ProgBar->position(), 120);
    fingerUp(x);
    EXPECT_EQ(progress().position(), 0);
    EXPECT_EQ(progress().spnDurWmp(), 0);
    EXPECT_EQ(display().lblwmp->text(), QStringLiteral("00:00"));
    expectSliderAgrees();

    // Neither phase sends a seek; the only command is the initial 33#.
    EXPECT_EQ(player.commands(), QStringList{QStringLiteral("33#")});
}

TEST_F(NowPlaying, PositionReportsMoveTheSliderByItsRules)
{
    struct Case
    {
        const char *answer;
        int position;
        int length;
        const char *elapsed;
    };
    // The cases run in order on one model, and each position is limited by the length the previous
    // row left. 300 is cut to 245; 200 fits under 320; the first 10 fits under 100; the repeated
    // row is cut to the 0 left behind.
    const Case cases[] = {
        {"5#245#1021", 0, 245, "00:00"},
        // Limited to the old length, and the new length does not move it.
        {"7#300#320", 245, 320, "04:05"},
        // A shorter length leaves the position above it until the next tick.
        {"7#200#100", 200, 100, "03:20"},
        // A negative length counts as 0, so the position cannot follow it below 0.
        {"7#10#-5", 10, 0, "00:10"},
        {"7#10#-5", 0, 0, "00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        answer(QStringLiteral("33#"), QString::fromLatin1(c.answer));
        EXPECT_EQ(progress().position(), c.position);
        EXPECT_EQ(progress().length(), c.length);
        EXPECT_EQ(display().lblwmp->text(), QString::fromLatin1(c.elapsed));
        expectSliderAgrees();
    }
    // Across all five exchanges, nothing is logged under Kirim.
    EXPECT_TRUE(logEntries().filter(QStringLiteral("Kirim")).isEmpty());
}

TEST_F(NowPlaying, ElapsedTimeIsMinutesAndSeconds)
{
    // Minutes are neither capped nor turned into hours: 5999 = 99 * 60 + 59 gives 99:59, and 6000
    // gives 100:00.
    const std::pair<int, const char *> cases[] = {{0, "00:00"},   {59, "00:59"},   {60, "01:00"},
                                                  {245, "04:05"}, {5999, "99:59"}, {6000, "100:00"}};
    for (const auto &[seconds, text] : cases) {
        // Setting the model alone must update both the label and the spin box.
        progress().setSpnDurWmp(seconds);
        EXPECT_EQ(display().lblwmp->text(), QString::fromLatin1(text));
        EXPECT_EQ(display().spnDurWmp->value(), seconds);
    }
}

TEST_F(NowPlaying, LabelsComeFromTheSongsDatabaseAndThePlaylistsFirstEntry)
{
    struct Case
    {
        const char *name;
        int song;
        QStringList playlist;
        QStringList labels;
        QStringList statements;
    };
    // The fixture's own list is attached, so each case controls what the first entry holds.
    display().setPlaylist(&playlist);
    const QString call1021 = QStringLiteral("CALL SelectLaguView(1021)");
    // Song 0 never reaches the database and shows No Song even with a playlist entry. Unknown song
    // 999 is still looked up, and its missing row leaves " - ", an empty title and artist around
    // the separator.
    const Case cases[] = {
        {"no song: no database",
         0,
         {QStringLiteral("<html>Bengawan Solo - Gesang</html>")},
         {noSong, noSong},
         {}},
        {"known song, empty playlist", 1021, {}, {kopi, noSong}, {call1021}},
        {"known song, next from the first entry",
         1021,
         {QStringLiteral("<html>Bengawan Solo - Gesang</html>"), QStringLiteral("<html>Other - One</html>")},
         {kopi, solo},
         {call1021}},
        {"unknown song",
         999,
         {},
         {QStringLiteral(" - "), noSong},
         {QStringLiteral("CALL SelectLaguView(999)")}},
        {"no song after a song", 0, {}, {noSong, noSong}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        playlist.clear();
        for (const QString &entry : c.playlist)
            playlist.addItem(entry, 1);
        // Both labels are preset to "Pause", so a case that failed to rewrite them would still
        // show Pause.
        display().setNowPlayingLabels(QStringLiteral("Pause"));
        // The server log starts here, so it records only what OnTextPlay sends.
        testdb::ServerLog serverLog;
        display().OnTextPlay(c.song);
        settle();
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(serverLog.statements().filter(QStringLiteral("CALL")), c.statements);
        // For song 0, not even a non-CALL statement may reach the server.
        if (c.song == 0) {
            EXPECT_TRUE(serverLog.statements().isEmpty());
        }
    }
    // OntextPlay is the name failures are logged under (see the failure test below); none of these
    // cases logs one.
    EXPECT_EQ(logEntries().filter(QStringLiteral("OntextPlay")), QStringList());
}

TEST_F(NowPlaying, TheNextSongIsTheFirstEntryOfTheRoomsPlaylist)
{
    window->state.Sys_Room = QStringLiteral("ROOM 7");
    // The ROOM 8 row has the lowest idplaylist, so it would come first if rows were not filtered
    // by room. The count of 2 below shows it is left out, and ROOM 7's idplaylist 1 (song 1022)
    // becomes the next song.
    testdb::runSql(databases.songs(),
                   QStringLiteral("INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu) VALUES "
                                  "('ROOM 7', 1, 'AAAAAA', 1022), ('ROOM 7', 2, 'BBBBBB', 1021),"
                                  " ('ROOM 8', 0, 'CCCCCC', 1022);"));

    // A refresh is wanted: the tick asks the player, reloads the playlist and fills the labels.
    answer(QStringLiteral("4#"), QStringLiteral("4"));
    player.queueText(QStringLiteral("11#1021;245;10;40"));
    display().Timer1Timer();
    settle();
    EXPECT_EQ(window->playlist->lvPlaylistnNew->count(), 2);
    EXPECT_EQ(labels(), (QStringList{kopi, solo}));

    // Each reload of the playlist refreshes what comes next.
    testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist WHERE ukey = 'AAAAAA';"));
    // With AAAAAA deleted, the first remaining entry is song 1021, so the next label shows kopi
    // too.
    window->PlaylistView(0);
    settle();
    EXPECT_EQ(labels(), (QStringList{kopi, kopi}));
    testdb::runSql(databases.songs(), QStringLiteral("DELETE FROM playlist WHERE namaroom = 'ROOM 7';"));
    // With the room's playlist empty, the next label falls back to No Song.
    window->PlaylistView(0);
    settle();
    EXPECT_EQ(labels(), (QStringList{kopi, noSong}));
}

TEST_F(NowPlaying, ADatabaseFailureIsLoggedAndTheLabelsKeepTheirText)
{
    // Dropping the procedure makes the label lookup fail on the server.
    testdb::runSql(databases.songs(), QStringLiteral("DROP PROCEDURE SelectLaguView;"));
    display().setNowPlayingLabels(QStringLiteral("Pause"));
    display().OnTextPlay(1021);
    settle();
    // After the failure, both labels keep the "Pause" they had before.
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("Pause"), QStringLiteral("Pause")}));
    // The trailing space matches log lines of the form "OntextPlay <message>"; exactly one must
    // appear, and it must name the procedure.
    const QStringList lines = logEntries().filter(QStringLiteral("OntextPlay "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("SelectLaguView"))) << lines.first().toStdString();
}

TEST_F(NowPlaying, SkinCommandsAndPlayerAnswersReachTheLabelsThroughTheWindow)
{
    struct Step
    {
        const char *name;
        std::function<void()> act;
        QStringList labels;
        bool clockRunning;
    };
    // skin sends a command string through the dispatcher; reply answers a 33# with the given text.
    const auto skin = [this](const char *command) {
        return [this, command] { window->dispatcher->MainSkinNewFSCommand(QString::fromLatin1(command)); };
    };
    const auto reply = [this](const char *text) {
        return [this, text] { answer(QStringLiteral("33#"), QString::fromLatin1(text)); };
    };
    // The steps share one window and run in order. The labels read Pause while the clock still
    // runs after the skin pause; the player's 8#30 stops the clock, and 8#100 starts it again.
    const Step steps[] = {
        {"full status", reply("11#1021;245;30;40"), {kopi, noSong}, true},
        {"skin pause", skin("pause"), {QStringLiteral("Pause"), QStringLiteral("Pause")}, true},
        {"the player paused", reply("8#30"), {QStringLiteral("Pause"), QStringLiteral("Pause")}, false},
        // The playlist reload of answer 0 refreshes the labels for the song last reported;
        // the "No Song" that follows is left out while paused.
        {"nothing plays while paused", reply("0"), {kopi, noSong}, false},
        {"resumed", reply("8#100"), {kopi, noSong}, true},
        {"skin next", skin("next"), {noSong, noSong}, true},
        {"resumed again", reply("11#1022;200;5;40"), {solo, noSong}, true},
        {"nothing plays", reply("0"), {noSong, noSong}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(labels(), step.labels);
        EXPECT_EQ(progress().clockRunning(), step.clockRunning);
        expectSliderAgrees();
    }
    // Besides the 33# queries, the run must send 3# exactly once and 2#b at least once.
    EXPECT_EQ(player.commands().count(QStringLiteral("3#")), 1);
    EXPECT_TRUE(player.commands().contains(QStringLiteral("2#b")));
    // The log ends with just these two entries, so no step logged anything.
    EXPECT_EQ(logEntries(), (QStringList{QStringLiteral("MemLog"), QStringLiteral("Form Create")}));
}

} // namespace
