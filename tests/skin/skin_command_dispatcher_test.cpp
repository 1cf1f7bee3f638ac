/*
 * Raises skin commands through the window's skin host and checks what the dispatcher sends to the
 * room's player, what it changes in the window state and skin, and what it stores or logs. Every
 * check goes through sent(), which returns only the player commands one raise produced, so tables
 * can pair each command with its codes. The dispatcher's pause hook is replaced by one returning
 * noWait(). State set by one step, such as a pause or a pending call, carries into the next step
 * of the same test.
 */
#include "catalogue/song_browser.h"
#include "data/thread_data_cari.h"
#include "ordering/message_dialog.h"
#include "player_window_fixture.h"
#include "signal_wait.h"
#include "skin/skin_command_dispatcher.h"
#include "skin/skin_host.h"
#include "widgets/markup_list_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>

namespace {

// Skin commands raised by the real skin host of a paired, unlocked window; the room's
// player is a scripted one that answers every command with "6#" (nothing to apply).
class Dispatcher : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        // A set perintahSucces and a room name put the window in the paired state these commands
        // are tested in.
        window->state.perintahSucces = 1;
        window->state.Sys_Room = QStringLiteral("VIP 3");
        window->dispatcher->pause = [](int) { return noWait(); };
    }

    QStringList sent(const QString &command)
    {
        // Counts the player's commands before raising. The slice taken after settling then holds
        // only what this command caused, although the scripted player keeps every command of the
        // test.
        const qsizetype before = player.commands().size();
        window->MainSkinNew->raiseCommand(command, QStringLiteral("ignored args"));
        settle();
        return player.commands().mid(before);
    }

    // Keeps the log lines that start with "FSCommand ". The play test expects one when no song is
    // selected; the other tests expect none.
    QStringList fsCommandLines() const
    {
        QStringList out;
        for (const QString &entry : logEntries())
            if (entry.startsWith(QLatin1String("FSCommand ")))
                out << entry;
        return out;
    }
};

TEST_F(Dispatcher, PlainCommandsSendTheirCode)
{
    const std::pair<const char *, const char *> rows[] = {
        {"karaoke", "30#1"},  {"studio", "30#2"},     {"concert", "30#3"},      {"pro", "30#4"},
        {"dance", "30#5"},    {"volmicplus", "32#1"}, {"volmicminus", "32#2"},  {"repeat", "4#"},
        {"keyplus", "13#"},   {"keyminus", "11#"},    {"tittle", "29#1"},       {"singer", "29#0"},
        {"songlist", "40#0"}, {"popular", "40#3"},    {"top", "40#1"},          {"next", "2#b"},
        {"stop", "2#b"},      {"vocalon", "7#"},      {"vocaloff", "8#"},       {"clear", "35#"},
        {"KY", "39#"},        {"KY-2", "39#-2"},      {"VL 80", "27#80"},       {"VL75", "27#75"},
        {"VL 7", "27#7"},     {"MC100", "31#100"},    {"VL1234567", "27#1234"},
    };
    // Value commands take at most four characters after the prefix, so "VL1234567" sends 27#1234.
    // A space after the prefix is dropped, and a bare "KY" still sends 39# with an empty value.
    for (const auto &[command, code] : rows)
        EXPECT_EQ(sent(QString::fromLatin1(command)), QStringList{QString::fromLatin1(code)}) << command;
    EXPECT_TRUE(fsCommandLines().isEmpty());
}

TEST_F(Dispatcher, UnknownCommandsAndOtherCasesDoNothing)
{
    // Matching is exact and case-sensitive: "PLAY", "vl80" and "logoutx" are not commands, and an
    // empty command sends nothing.
    for (const char *command : {"PLAY", "Play", "NEXT", "", "vl80", "volume", "logoutx"})
        EXPECT_TRUE(sent(QString::fromLatin1(command)).isEmpty()) << command;
    EXPECT_TRUE(fsCommandLines().isEmpty());
}

TEST_F(Dispatcher, VolumeStepsStopAtTheirLimits)
{
    struct Case
    {
        const char *command;
        int before;
        QStringList codes;
        int after;
    };
    // Each row pins a boundary: volplus is sent from 91 but not from 92, and volminus not at 0 but
    // at 5. Whenever nothing is sent, VolPlayer keeps its value.
    const Case cases[] = {
        {"volplus", 91, {QStringLiteral("27#101")}, 101},
        {"volplus", 92, {}, 92},
        {"volminus", 0, {}, 0},
        {"volminus", 5, {QStringLiteral("27#-5")}, -5},
    };
    for (const Case &c : cases) {
        window->state.VolPlayer = c.before;
        EXPECT_EQ(sent(QString::fromLatin1(c.command)), c.codes) << c.command << " at " << c.before;
        EXPECT_EQ(window->state.VolPlayer, c.after) << c.command << " at " << c.before;
    }
}

// "pause" toggles: sent again while paused it resumes, and the player's answer "8"
// restarts the clock and ends the pause, so the next "pause" pauses again.
TEST_F(Dispatcher, PauseTogglesAndThePlayersAnswerEndsThePause)
{
    struct Step
    {
        const char *answer;
        bool paused;
        bool clockRunning;
    };
    window->progress.setLength(245);
    window->progress.startClock();
    // Every press sends 3#, and the queued answer decides the resulting state. The position ends
    // at 31, from the answer that resumed; the 40 that came with the third press, which paused,
    // did not move it.
    for (const Step step :
         {Step{"8#30", true, false}, Step{"8#31", false, true}, Step{"8#40", true, false}}) {
        SCOPED_TRACE(step.answer);
        player.queueText(QString::fromLatin1(step.answer));
        EXPECT_EQ(sent(QStringLiteral("pause")), QStringList{QStringLiteral("3#")});
        EXPECT_EQ(window->state.bpause, step.paused);
        EXPECT_EQ(window->progress.clockRunning(), step.clockRunning);
    }
    EXPECT_EQ(window->progress.position(), 31);
}

TEST_F(Dispatcher, PreviousNeedsFifteenSecondsIntoTheSong)
{
    window->state.onplay = 1021;
    window->progress.setLength(245);
    // At 14 seconds previous sends nothing, and at exactly 15 it sends 6#.
    window->progress.setPosition(14);
    EXPECT_TRUE(sent(QStringLiteral("previous")).isEmpty());
    window->progress.setPosition(15);
    EXPECT_EQ(sent(QStringLiteral("previous")), QStringList{QStringLiteral("6#")});
}

TEST_F(Dispatcher, NextAndStopMakeThePlaylistThePlaySource)
{
    for (const char *command : {"next", "stop"}) {
        // pilihplay is reset before each command, so each command alone is shown to make the
        // playlist the play source.
        window->state.pilihplay = 0;
        sent(QString::fromLatin1(command));
        EXPECT_EQ(window->state.pilihplay, 1) << command;
    }
}

TEST_F(Dispatcher, VocalSwitchesTheSkinIndicator)
{
    sent(QStringLiteral("vocalon"));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.nomer_vocal.text")), QStringLiteral("1"));
    sent(QStringLiteral("vocaloff"));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.nomer_vocal.text")), QStringLiteral("0"));
}

TEST_F(Dispatcher, KeyboardKeysEditTheSearchTextThenSendTheKey)
{
    QLineEdit *edtcari = window->songBrowser->edtcari;
    // backspace on an empty search text still sends 0#BC and leaves the text empty. Each key goes
    // out as 0# plus its text, with space as SP and backspace as BC.
    EXPECT_EQ(sent(QStringLiteral("backspace")), QStringList{QStringLiteral("0#BC")});
    EXPECT_TRUE(edtcari->text().isEmpty());
    EXPECT_EQ(sent(QStringLiteral("(")), QStringList{QStringLiteral("0#(")});
    EXPECT_EQ(sent(QStringLiteral("a")), QStringList{QStringLiteral("0#a")});
    EXPECT_EQ(sent(QStringLiteral("space")), QStringList{QStringLiteral("0#SP")});
    EXPECT_EQ(sent(QStringLiteral("7")), QStringList{QStringLiteral("0#7")});
    EXPECT_EQ(sent(QStringLiteral("#")), QStringList{QStringLiteral("0##")});
    // Compared upper-cased, so the test does not pin the case a letter key types.
    EXPECT_EQ(edtcari->text().toUpper(), QStringLiteral("(A 7#"));
    EXPECT_EQ(sent(QStringLiteral("backspace")), QStringList{QStringLiteral("0#BC")});
    EXPECT_EQ(edtcari->text().toUpper(), QStringLiteral("(A 7"));
}

TEST_F(Dispatcher, PlayOnTheSongListSendsTheSelectedSongOrLogsWhenNoneIsSelected)
{
    window->state.pilihplay = 0;
    // With pilihplay 0 the song list is the play source. Nothing selected means no player command
    // and one FSCommand log line.
    EXPECT_TRUE(sent(QStringLiteral("play")).isEmpty());
    ASSERT_EQ(fsCommandLines().size(), 1);

    window->songBrowser->AdvSonglist->addItem(QStringLiteral("<html>A<IND x=\"350\">B</html>"), 1021,
                                              QStringLiteral("1021"));
    window->songBrowser->AdvSonglist->setCurrentIndex(0);
    EXPECT_EQ(sent(QStringLiteral("play")), QStringList{QStringLiteral("1#1021")});
    EXPECT_EQ(window->state.IdlaguSelect, 1021);
}

TEST_F(Dispatcher, AnOperatorCallIsStoredOnceWhilePending)
{
    QSignalSpy stored(window->FThread.get(), &ThreadDataCari::commandDone);
    // The first call sets iwaiters to 1. While it is pending, callit and a second call store
    // nothing more, leaving one caller row (room name, jenis 1) and no player command.
    sent(QStringLiteral("call"));
    EXPECT_EQ(window->state.iwaiters, 1);
    sent(QStringLiteral("callit"));
    sent(QStringLiteral("call"));
    // The worker stores the call and then lights the skin's indicator.
    ASSERT_TRUE(waitForSignals(stored));
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.anima_txt.text")), QStringLiteral("1"));
    const auto rows =
        testdb::query(databases.transactions(), QStringLiteral("SELECT namaroom, jenis FROM caller"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("VIP 3"), QStringLiteral("1")}));
    EXPECT_TRUE(player.commands().isEmpty());
}

// The guest learns that nobody was called, in one sentence; the log keeps why.
TEST_F(Dispatcher, AFailedOperatorCallTellsTheGuest)
{
    // Dropping the Caller procedure makes the worker's statement fail, which drives the failure
    // path.
    testdb::runSql(databases.transactions(), QStringLiteral("DROP PROCEDURE Caller;"));
    QSignalSpy failed(window->FThread.get(), &ThreadDataCari::commandFailed);
    sent(QStringLiteral("call"));
    ASSERT_TRUE(waitForSignals(failed));
    // Lets the queued failure handling run, so the message dialog is up before the top-level
    // widgets are scanned.
    QCoreApplication::processEvents();

    QStringList shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<MessageDialog *>(widget); box && box->isVisible())
            shown << box->message->text();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Panggilan operator gagal, silakan coba lagi.")});
    EXPECT_NE(window->MainSkinNew->variable(QStringLiteral("_root.anima_txt.text")), QStringLiteral("1"));
    EXPECT_EQ(logEntries().filter(QStringLiteral("WMEExecSQLTransaksi ")).size(), 1);
}

TEST_F(Dispatcher, ListModesResetTheCategory)
{
    // Starting from category 4 and the text DAERAH shows that popular clears both, not only the
    // mode box.
    window->state.pSiGol = 4;
    window->MainSkinNew->SetVariable(QStringLiteral("_root.txt_kategori.text"), QStringLiteral("DAERAH"));
    sent(QStringLiteral("popular"));
    EXPECT_EQ(window->songBrowser->cbMode->currentIndex(), 3);
    EXPECT_EQ(window->state.pSiGol, 0);
    EXPECT_EQ(window->MainSkinNew->variable(QStringLiteral("_root.txt_kategori.text")),
              QStringLiteral("ALL"));
}

} // namespace
