/*
 * Tests how answer texts are split and how the command channel sends commands to a scripted player
 * and applies the answers. ParseDelimited and parsePlayerAnswer cut an answer into '#' fields and
 * ';' details. CommandChannel sends each command through PlayerLink and applies the answer to
 * PlayerState, ProgressModel and a recording host. It keeps the answers in Memo1 and writes
 * failures to the activity log as lines beginning "Kirim ". Tests drive the event loop with
 * settle(scope) or runUntil. They hold a song read open with a QPromise so that a second answer
 * can arrive while the first is still being applied.
 */
#include "link/command_channel.h"
#include "link/command_channel_host.h"
#include "link/parse_delimited.h"
#include "link/player_answer.h"
#include "link/player_link.h"
#include "link/progress_model.h"
#include "log/activity_log.h"
#include "log/failure.h"
#include "scripted_player.h"
#include "settle.h"
#include "skin/skin_contract.h"
#include "state/player_state.h"
#include "stuck_resolver.h"
#include "ui_stall_meter.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPromise>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The window side of the channel, recording what the channel asked of it.
struct RecordingHost : CommandChannelHost
{
    // Kept under the skin variable each shows, so the expectations name the exact path.
    void showMusicVolume(const QString &text) override { variables[skinpath::MusicVolume] = text; }
    void showMicVolume(const QString &text) override { variables[skinpath::MicVolume] = text; }
    void showKey(const QString &text) override { variables[skinpath::Key] = text; }
    // Reconnect and dialog requests are kept by name in `calls`, so tests compare the exact order
    // of host requests.
    void startReconnectLoop() override { calls << QStringLiteral("reconnect"); }
    void showLinkError() override { calls << QStringLiteral("dialog"); }
    // Records its argument, then waits like OnTextPlay, so either path can leave an answer paused
    // at its songs read.
    QCoro::Task<> PlaylistView(int urutan) override
    {
        calls << QStringLiteral("playlist %1").arg(urutan);
        co_await songsAnswer();
    }
    QCoro::Task<> OnTextPlay(int songId) override
    {
        calls << QStringLiteral("nowplaying %1").arg(songId);
        co_await songsAnswer();
    }
    // The songs database's answer: at once, or once the test releases `songsGate`.
    QCoro::Task<> songsAnswer()
    {
        // With no gate the read finishes at once; with one it waits through `scope` until the test
        // adds a result and finishes the promise.
        if (songsGate)
            co_await scope->wait(songsGate->future());
    }
    void setNowPlayingLabels(const QString &text) override { calls << QStringLiteral("labels ") + text; }
    void showSongLength(int seconds) override { calls << QStringLiteral("length %1").arg(seconds); }

    // Keyed by skin path, so tests look values up by literal paths such as "_root.isimusic.text".
    QMap<QString, QString> variables;
    QStringList calls;
    // Set by the fixture constructor; songsAnswer uses it only while `songsGate` is set.
    roomdeck::Scope *scope = nullptr;
    std::shared_ptr<QPromise<int>> songsGate;
};

// Runs the event loop until `done` holds (false if it still does not after 10 s).
template <class Predicate> bool runUntil(Predicate done)
{
    QElapsedTimer clock;
    clock.start();
    // Each 2 ms sleep gives the scripted player's thread time to answer between passes over the
    // event queue.
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked once more so that a condition met right at the 10 s mark still counts as done.
    return done();
}

class CommandChannelTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, not list order: state before progress, scope before
    // link, and all of them before channel.
    CommandChannelTest() : progress(state), link(scope), channel(state, progress, host, log, link)
    {
        // With perintahSucces at 1, Kirim sends to the player; with 0 it only asks the host to
        // reconnect (see AFailedLinkDropsTheCommandAndReconnects).
        state.perintahSucces = 1;
        state.SYS_IP = QStringLiteral("127.0.0.1");
        // Points the channel at the scripted player's listening port on loopback.
        state.Sys_Port = player.port();
        host.scope = &scope;
    }

    // Sends one command to a player that answers with `answer`.
    void exchange(const QString &command, const QString &answer)
    {
        player.queueText(answer);
        kirim(command);
    }

    // One command, its answer applied.
    void kirim(const QString &command)
    {
        channel.Kirim(command);
        // In a void helper, ASSERT_TRUE ends only this helper, so a failed settle is reported and
        // the test body goes on.
        ASSERT_TRUE(settle(scope));
    }

    QStringList kirimLines() const
    {
        QStringList out;
        // Skips the first 12 characters of each memory-log line and keeps the rest only when it
        // starts with "Kirim ". An empty result therefore means no Kirim failure was logged.
        for (const QString &line : log.MemLog())
            if (line.mid(12).startsWith(QLatin1String("Kirim ")))
                out << line.mid(12);
        return out;
    }

    // Declared first, so it is destroyed last, after the channel and the link that talk to it.
    ScriptedPlayer player;
    PlayerState state;
    ProgressModel progress;
    RecordingHost host;
    roomdeck::ActivityLog log;
    roomdeck::Scope scope;
    PlayerLink link;
    CommandChannel channel;
};

TEST(ParseDelimited, CutsAtEveryDelimiter)
{
    // A text with n delimiters gives n+1 pieces: empty text gives one empty piece, "#" gives two,
    // and a trailing "#" adds an empty last piece.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a#b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a#b#"), {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QString(), {QString()}},
        {QStringLiteral("#"), {QString(), QString()}},
        {QStringLiteral("5#245#1021"), {QStringLiteral("5"), QStringLiteral("245"), QStringLiteral("1021")}},
    };
    // Starts non-empty, so each case also checks that ParseDelimited replaces the list's contents
    // rather than appending to them.
    QStringList list{QStringLiteral("left over")};
    for (const auto &[text, pieces] : cases) {
        ParseDelimited(list, text, QStringLiteral("#"));
        EXPECT_EQ(list, pieces) << text.toStdString();
    }
}

// What an answer reads as: its fields, the details of field 1, and the failure of a
// read past them or of a number that is not one.
TEST(PlayerAnswer, ParsesEveryAnswerTextIntoFieldsAndDetails)
{
    struct Case
    {
        QString text;
        QStringList fields;
        QStringList details; // empty: no field 1
    };
    // Details come from field 1 only; "5#245#1021#" has four fields but the single detail "245",
    // and "#;" gives two empty details.
    const Case cases[] = {
        {QString(), {QString()}, {}},
        {QStringLiteral("0"), {QStringLiteral("0")}, {}},
        {QStringLiteral("0#"), {QStringLiteral("0"), QString()}, {QString()}},
        {QStringLiteral("11#12;240;30;5"),
         {QStringLiteral("11"), QStringLiteral("12;240;30;5")},
         {QStringLiteral("12"), QStringLiteral("240"), QStringLiteral("30"), QStringLiteral("5")}},
        {QStringLiteral("11#12;240"),
         {QStringLiteral("11"), QStringLiteral("12;240")},
         {QStringLiteral("12"), QStringLiteral("240")}},
        {QStringLiteral("5#245#1021#"),
         {QStringLiteral("5"), QStringLiteral("245"), QStringLiteral("1021"), QString()},
         {QStringLiteral("245")}},
        {QStringLiteral("1#80;x;9"),
         {QStringLiteral("1"), QStringLiteral("80;x;9")},
         {QStringLiteral("80"), QStringLiteral("x"), QStringLiteral("9")}},
        {QStringLiteral("#;"), {QString(), QStringLiteral(";")}, {QString(), QString()}},
    };
    // Returns the roomdeck::Failure message, or an empty string if the read did not throw; other
    // exceptions pass through.
    const auto failure = [](auto read) {
        try {
            read();
        } catch (const roomdeck::Failure &e) {
            return e.message();
        }
        return QString();
    };
    for (const Case &c : cases) {
        const PlayerAnswer answer = parsePlayerAnswer(c.text);
        const std::string name = c.text.toStdString();
        EXPECT_EQ(answer.fields(), c.fields) << name;
        // The code is field 0, which is present even for empty text.
        EXPECT_EQ(answer.code(), c.fields.front()) << name;
        const auto fieldCount = int(c.fields.size());
        // A read one past the last field fails and names the index: "0" has one field, so field(1)
        // fails with "(1)".
        EXPECT_EQ(failure([&] { answer.field(fieldCount); }),
                  QStringLiteral("List index out of bounds (%1)").arg(fieldCount))
            << name;
        for (int i = 0; i < c.details.size(); ++i)
            EXPECT_EQ(answer.detail(i), c.details.at(i)) << name;
        // Without field 1 a detail fails at that field, as reading field 1 does.
        const int missing = c.details.isEmpty() ? 1 : int(c.details.size());
        EXPECT_EQ(failure([&] { answer.detail(int(c.details.size())); }),
                  QStringLiteral("List index out of bounds (%1)").arg(missing))
            << name;
    }

    // fieldNumber reads the whole field, so field 1 "80;x;9" is not a number even though its first
    // detail is.
    const PlayerAnswer numbers = parsePlayerAnswer(QStringLiteral("1#80;x;9#-3#loud"));
    EXPECT_EQ(numbers.detailNumber(0), 80);
    EXPECT_EQ(numbers.fieldNumber(2), -3);
    EXPECT_EQ(failure([&] { numbers.detailNumber(1); }), QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(failure([&] { numbers.fieldNumber(3); }),
              QStringLiteral("'loud' is not a valid integer value"));
    EXPECT_EQ(failure([&] { numbers.fieldNumber(1); }),
              QStringLiteral("'80;x;9' is not a valid integer value"));
}

TEST_F(CommandChannelTest, SendsTheCommandAsOneSynchronousRequest)
{
    // The command text travels as the request id under the command "Synchronous". Code 9 sets
    // VolPlayer and the music text to 40.
    exchange(QStringLiteral("2#b"), QStringLiteral("9#40"));
    const auto received = player.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, QStringLiteral("2#b"));
    EXPECT_EQ(received[0].command, QStringLiteral("Synchronous"));
    EXPECT_EQ(state.VolPlayer, 40);
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimusic.text")), QStringLiteral("40"));
    EXPECT_EQ(channel.Memo1, QStringList{QStringLiteral("9#40")});
    // No Kirim line means the exchange logged no failure.
    EXPECT_TRUE(kirimLines().isEmpty());
}

// A tablet runs for days: the memo keeps the newest answers only, in the order given.
TEST_F(CommandChannelTest, TheMemoKeepsTheNewestAnswersOnly)
{
    // With MemoLinesKept + 3 answers the first three drop out, so the oldest kept answer is "9#4"
    // and the newest is the last one sent.
    const int answers = CommandChannel::MemoLinesKept + 3;
    for (int i = 1; i <= answers; ++i)
        exchange(QStringLiteral("27#%1").arg(i), QStringLiteral("9#%1").arg(i));
    ASSERT_EQ(channel.Memo1.size(), CommandChannel::MemoLinesKept);
    EXPECT_EQ(channel.Memo1.first(), QStringLiteral("9#4"));
    EXPECT_EQ(channel.Memo1.last(), QStringLiteral("9#%1").arg(answers));
}

TEST_F(CommandChannelTest, AFailedLinkDropsTheCommandAndReconnects)
{
    // A link already marked failed makes Kirim skip the player and only ask the host to reconnect.
    state.perintahSucces = 0;
    kirim(QStringLiteral("2#b"));
    EXPECT_TRUE(player.received().empty());
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("reconnect")});
}

TEST_F(CommandChannelTest, VolumeAndConditionAnswers)
{
    // Code 1 reads its details as music volume, mic volume and kondisi, in that order.
    exchange(QStringLiteral("38#"), QStringLiteral("1#70;30;1"));
    EXPECT_EQ(state.VolPlayer, 70);
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimusic.text")), QStringLiteral("70"));
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimic.text")), QStringLiteral("30"));
    EXPECT_EQ(state.kondisi, QStringLiteral("1"));
    EXPECT_TRUE(host.calls.isEmpty());

    // Two details only: both volumes are set, then the missing third fails the answer.
    exchange(QStringLiteral("38#"), QStringLiteral("1#75;35"));
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimusic.text")), QStringLiteral("75"));
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimic.text")), QStringLiteral("35"));
    EXPECT_EQ(state.kondisi, QStringLiteral("9"));
    EXPECT_EQ(kirimLines().size(), 1);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("dialog")});
}

TEST_F(CommandChannelTest, SimpleAnswersSetTheirSkinVariable)
{
    struct Case
    {
        QString answer;
        QString variable;
        QString value;
    };
    // The answer code alone picks the variable: 2 and 10 set mic, 3 sets key and 9 sets music. The
    // command "39#k" sent before each does not matter.
    const Case cases[] = {
        {QStringLiteral("2#55"), QStringLiteral("_root.isimic.text"), QStringLiteral("55")},
        {QStringLiteral("3#-2"), QStringLiteral("_root.isikey.text"), QStringLiteral("-2")},
        {QStringLiteral("10#60"), QStringLiteral("_root.isimic.text"), QStringLiteral("60")},
        {QStringLiteral("9#100"), QStringLiteral("_root.isimusic.text"), QStringLiteral("100")},
    };
    for (const Case &c : cases) {
        exchange(QStringLiteral("39#k"), c.answer);
        EXPECT_EQ(host.variables.value(c.variable), c.value) << c.answer.toStdString();
    }
    EXPECT_TRUE(kirimLines().isEmpty());

    // A number field that is not a number: logged, dialog, clock stopped.
    progress.startClock();
    exchange(QStringLiteral("31#v"), QStringLiteral("10#loud"));
    // Mic still shows "60" from the last case, so the unreadable answer changed nothing before it
    // failed.
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimic.text")), QStringLiteral("60"));
    ASSERT_EQ(kirimLines().size(), 1);
    EXPECT_TRUE(kirimLines().front().contains(QStringLiteral("loud")));
    EXPECT_FALSE(progress.clockRunning());
}

TEST_F(CommandChannelTest, NewSongAnswers)
{
    // Code 5 takes field 1 as the length and field 2 as onplay, resets the position, and asks the
    // host for the length and then the playlist.
    exchange(QStringLiteral("2#b"), QStringLiteral("5#245#1021"));
    EXPECT_EQ(progress.length(), 245);
    EXPECT_EQ(progress.position(), 0);
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isikey.text")), QStringLiteral("5"));
    EXPECT_EQ(state.onplay, 1021);
    EXPECT_EQ(state.bacaDurasiwmp, 0);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("length 245"), QStringLiteral("playlist 0")}));

    // A zero length keeps the old 245, sets bacaDurasiwmp to 1 and leaves the clock running.
    exchange(QStringLiteral("2#b"), QStringLiteral("5#0#1022"));
    EXPECT_EQ(state.bacaDurasiwmp, 1);
    EXPECT_TRUE(progress.clockRunning());
    EXPECT_EQ(state.onplay, 1022);
    EXPECT_EQ(progress.length(), 245);

    // An onplay of 0 stops the clock and shows the elapsed text "00:00".
    exchange(QStringLiteral("2#b"), QStringLiteral("5#245#0"));
    EXPECT_FALSE(progress.clockRunning());
    EXPECT_EQ(state.onplay, 0);
    EXPECT_EQ(progress.elapsedText(), QStringLiteral("00:00"));
}

TEST_F(CommandChannelTest, ProgressAnswers)
{
    state.onplay = 7;
    progress.setLength(245);
    // Position above the old length is held at it; then the new length.
    exchange(QStringLiteral("33#"), QStringLiteral("7#300#320"));
    EXPECT_EQ(progress.position(), 245);
    EXPECT_EQ(progress.length(), 320);
    EXPECT_EQ(progress.elapsedText(), QStringLiteral("04:05"));

    // 8 toggles: a running clock stops; a stopped one resumes at F1.
    progress.startClock();
    exchange(QStringLiteral("3#"), QStringLiteral("8#100"));
    EXPECT_FALSE(progress.clockRunning());
    // Marking the stopped clock as paused is what lets the second 8 resume at 100 and clear
    // bpause.
    state.bpause = true;
    exchange(QStringLiteral("3#"), QStringLiteral("8#100"));
    EXPECT_TRUE(progress.clockRunning());
    EXPECT_EQ(progress.position(), 100);
    EXPECT_FALSE(state.bpause);

    // Code 11 reads its details as onplay, length, position and mic, then runs the clock.
    exchange(QStringLiteral("33#"), QStringLiteral("11#1021;245;30;65"));
    EXPECT_EQ(state.onplay, 1021);
    EXPECT_EQ(progress.length(), 245);
    EXPECT_EQ(progress.position(), 30);
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimic.text")), QStringLiteral("65"));
    EXPECT_TRUE(progress.clockRunning());

    // Code 4 leaves the clock running and sets bacaDurasiwmp to 1.
    exchange(QStringLiteral("4#"), QStringLiteral("4#"));
    EXPECT_TRUE(progress.clockRunning());
    EXPECT_EQ(state.bacaDurasiwmp, 1);

    // Code 0 stops the clock, resets the position and labels the player "No Song".
    exchange(QStringLiteral("2#b"), QStringLiteral("0#"));
    EXPECT_FALSE(progress.clockRunning());
    EXPECT_EQ(state.bacaDurasiwmp, 0);
    EXPECT_EQ(progress.position(), 0);
    EXPECT_TRUE(host.calls.endsWith(QStringLiteral("labels No Song")));
}

// A song's answer waits for the songs database while the guest's volume is answered:
// each answer is applied with its own fields.
TEST_F(CommandChannelTest, AnAnswerAppliedWhileAnotherWaitsForTheSongsKeepsItsOwnFields)
{
    struct Case
    {
        QString answer;
        QString waitsIn; // the host call that waits for the songs database
        int position;
    };
    const Case cases[] = {
        {QStringLiteral("11#1021;245;30;65"), QStringLiteral("nowplaying 1021"), 30},
        {QStringLiteral("5#245#1021"), QStringLiteral("playlist 0"), 0},
    };
    // Each case resets onplay, volume and length, so 1021 and 245 can only come from this case's
    // held answer.
    for (const Case &c : cases) {
        state.onplay = 0;
        state.VolPlayer = 0;
        progress.setLength(0);
        host.calls.clear();
        // A fresh, started promise holds the song read until the test releases it.
        host.songsGate = std::make_shared<QPromise<int>>();
        host.songsGate->start();

        player.queueText(c.answer);
        channel.Kirim(QStringLiteral("2#b"));
        // The host call is recorded before its wait, so seeing it means the first answer is paused
        // mid-application.
        ASSERT_TRUE(runUntil([&] { return host.calls.contains(c.waitsIn); })) << c.answer.toStdString();
        player.queueText(QStringLiteral("9#40"));
        channel.Kirim(QStringLiteral("27#40"));
        // The second answer is applied while the first still waits, as VolPlayer reaching 40
        // shows.
        ASSERT_TRUE(runUntil([&] { return state.VolPlayer == 40; })) << c.answer.toStdString();
        // addResult and finish complete the future. The reset makes later song reads answer at
        // once.
        host.songsGate->addResult(0);
        host.songsGate->finish();
        host.songsGate.reset();
        ASSERT_TRUE(settle(scope));

        EXPECT_TRUE(kirimLines().isEmpty()) << kirimLines().join(' ').toStdString();
        EXPECT_FALSE(host.calls.contains(QStringLiteral("dialog"))) << c.answer.toStdString();
        EXPECT_EQ(state.onplay, 1021) << c.answer.toStdString();
        EXPECT_EQ(progress.length(), 245) << c.answer.toStdString();
        // Position 30 comes from code 11's third detail; a new song (code 5) starts at 0.
        EXPECT_EQ(progress.position(), c.position) << c.answer.toStdString();
        EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimusic.text")), QStringLiteral("40"));
    }
}

// An answer held by its songs database read while a second answer arrives: the first
// one's own effects are all in place before the read, and nothing it does after the read
// undoes the second.
TEST_F(CommandChannelTest, AnAnswerHeldByItsReadLeavesTheNextAnswerStanding)
{
    struct Case
    {
        QString held;
        bool clockBefore;
        QString next;
        int position;
        int length;
        bool clockAfter;
        int onplay;
    };
    // Each case starts from onplay 1000, length 200 and position 100, with the clock as given. The
    // last four columns are the values expected after both answers. For example, "0#" then
    // "7#40#245" ends at position 40, length 245, clock stopped and onplay still 1000.
    const Case cases[] = {
        {QStringLiteral("0#"), true, QStringLiteral("7#40#245"), 40, 245, false, 1000},
        {QStringLiteral("0#"), true, QStringLiteral("8#50"), 50, 200, true, 1000},
        {QStringLiteral("5#245#1021"), true, QStringLiteral("7#40#300"), 40, 300, true, 1021},
        {QStringLiteral("5#245#1021"), true, QStringLiteral("5#300#1022"), 0, 300, true, 1022},
        {QStringLiteral("8#50"), false, QStringLiteral("7#40#245"), 40, 245, true, 1000},
        {QStringLiteral("11#1021;245;30;65"), false, QStringLiteral("7#40#300"), 40, 300, true, 1021},
        {QStringLiteral("11#1021;245;30;65"), false, QStringLiteral("9#40"), 30, 245, true, 1021},
    };
    for (const Case &c : cases) {
        const std::string name = (c.held + QLatin1Char(' ') + c.next).toStdString();
        state.onplay = 1000;
        state.bpause = false;
        progress.setLength(200);
        progress.setPosition(100);
        c.clockBefore ? progress.startClock() : progress.stopClock();
        host.songsGate = std::make_shared<QPromise<int>>();
        host.songsGate->start();
        // Memo1 grows by one for each answer the channel receives, so its size shows when each
        // answer has arrived.
        const auto answered = channel.Memo1.size();

        player.queueText(c.held);
        channel.Kirim(QStringLiteral("33#"));
        // The held answer has arrived and is paused at its songs read before the next command is
        // posted.
        ASSERT_TRUE(runUntil([&] { return channel.Memo1.size() > answered; })) << name;
        player.queueText(c.next);
        channel.Kirim(QStringLiteral("34#40"));
        ASSERT_TRUE(runUntil([&] { return channel.Memo1.size() > answered + 1; })) << name;
        host.songsGate->addResult(0);
        host.songsGate->finish();
        host.songsGate.reset();
        ASSERT_TRUE(settle(scope));

        EXPECT_TRUE(kirimLines().isEmpty()) << name;
        EXPECT_EQ(progress.position(), c.position) << name;
        EXPECT_EQ(progress.length(), c.length) << name;
        EXPECT_EQ(progress.clockRunning(), c.clockAfter) << name;
        EXPECT_EQ(state.onplay, c.onplay) << name;
    }
}

TEST_F(CommandChannelTest, AnEmptyAnswerMarksTheLinkFailed)
{
    // An empty answer marks the link failed without calling the host at once.
    exchange(QStringLiteral("2#b"), QString());
    EXPECT_EQ(state.perintahSucces, 0);
    EXPECT_TRUE(host.calls.isEmpty());
    // This command is never sent: the player still has just the first one, and the host is asked
    // to reconnect.
    kirim(QStringLiteral("2#b"));
    EXPECT_EQ(player.received().size(), 1u);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("reconnect")});
}

// A failure recorded once the command has connected stays recorded: the network lost
// during the exchange, or an empty answer, after which the command waiting behind it
// is not sent but reconnects.
TEST_F(CommandChannelTest, AFailureRecordedDuringAnExchangeStands)
{
    struct Case
    {
        QString answer;
        bool networkLost; // recorded once the player has the command
        QString behind;   // posted right after it; empty: none
        QStringList sent;
        QStringList calls;
    };
    // Case one: "9#40" arrives after the loss is recorded and still leaves perintahSucces at 0.
    // Case two: after the empty answer, "27#40" is not sent and the host reconnects.
    const Case cases[] = {
        {QStringLiteral("9#40"), true, QString(), {QStringLiteral("2#b")}, {}},
        {QString(), false, QStringLiteral("27#40"), {QStringLiteral("2#b")}, {QStringLiteral("reconnect")}},
    };
    for (const Case &c : cases) {
        const std::string name = c.answer.toStdString() + (c.networkLost ? " lost" : "");
        state.perintahSucces = 1;
        host.calls.clear();
        // The player keeps every command across cases, so only those after `before` belong to this
        // case.
        const auto before = player.commands().size();
        player.queueText(c.answer);
        channel.Kirim(QStringLiteral("2#b"));
        if (!c.behind.isEmpty())
            channel.Kirim(c.behind);
        if (c.networkLost) {
            // No event runs meanwhile: the answer is not applied before the loss is.
            for (int i = 0; i < 5000 && player.commands().size() == before; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_GT(player.commands().size(), before) << name;
            state.perintahSucces = 0;
        }
        ASSERT_TRUE(settle(scope));

        EXPECT_EQ(state.perintahSucces, 0) << name;
        EXPECT_EQ(player.commands().mid(int(before)).join(' ').toStdString(), c.sent.join(' ').toStdString())
            << name;
        EXPECT_EQ(host.calls.join(' ').toStdString(), c.calls.join(' ').toStdString()) << name;
    }
}

TEST_F(CommandChannelTest, UnknownCodesAndSilentFailuresChangeNothing)
{
    // "12#x" has an unknown code. Each queued failure, close and silence then uses up one command,
    // which makes four commands received.
    exchange(QStringLiteral("2#b"), QStringLiteral("12#x"));
    player.queueFailure();
    kirim(QStringLiteral("2#b"));
    player.queueClose();
    kirim(QStringLiteral("2#b"));
    // The short second limit lets the silent exchange end well within settle.
    link.setLimits(std::chrono::milliseconds(10000), std::chrono::milliseconds(200));
    player.queueSilence();
    kirim(QStringLiteral("2#b"));

    EXPECT_EQ(player.received().size(), 4u);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.variables.isEmpty());
    EXPECT_TRUE(kirimLines().isEmpty());
    EXPECT_EQ(state.perintahSucces, 1);
}

TEST_F(CommandChannelTest, AnUnreachablePlayerIsLoggedAndShown)
{
    state.Sys_Port = 1; // nothing listens there
    progress.startClock();
    kirim(QStringLiteral("2#b"));
    ASSERT_EQ(kirimLines().size(), 1);
    // More than six characters means the line carries a message after its "Kirim " prefix.
    EXPECT_GT(kirimLines().front().size(), 6);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("dialog")});
    EXPECT_FALSE(progress.clockRunning());
}

TEST_F(CommandChannelTest, ASilentPlayerHoldsNeitherTheUiThreadNorTheCommandsBehind)
{
    // The 600 ms silence ends inside the exchange, not on the UI thread.
    link.setLimits(std::chrono::milliseconds(2000), std::chrono::milliseconds(600));
    player.queueSilence();
    player.queueText(QStringLiteral("9#70"));
    // The longest UI stall must stay at or under 100 ms while the 600 ms silence passes.
    UiStallMeter meter;
    meter.start();
    channel.Kirim(QStringLiteral("2#b"));
    channel.Kirim(QStringLiteral("27#70"));
    ASSERT_TRUE(settle(scope));
    meter.stop();

    EXPECT_LE(meter.longestMs(), 100);
    // The command queued behind the silent one still reaches the player and gets its answer.
    EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("2#b"), QStringLiteral("27#70")}));
    // The silent exchange vanished as it always did once its limit passed; the next
    // one was answered and applied.
    EXPECT_EQ(host.variables.value(QStringLiteral("_root.isimusic.text")), QStringLiteral("70"));
    EXPECT_TRUE(kirimLines().isEmpty());
}

TEST_F(CommandChannelTest, SettingsWaitingBehindASilentPlayerKeepOnlyTheNewest)
{
    link.setLimits(std::chrono::milliseconds(2000), std::chrono::milliseconds(600));
    player.queueSilence();
    player.queueText(QStringLiteral("9#30"));
    // The queued answers go, in order, to "2#b" (silence), to the one volume sent ("9#30") and to
    // "7#" ("6#").
    player.queueText(QStringLiteral("6#"));
    channel.Kirim(QStringLiteral("2#b"));
    // Three volume settings wait behind the silent command; only the newest, "27#30", is ever
    // sent.
    for (const char *volume : {"27#10", "27#20", "27#30"})
        channel.Kirim(QString::fromLatin1(volume));
    // Not a setting: it waits its turn whatever follows.
    channel.Kirim(QStringLiteral("7#"));
    ASSERT_TRUE(settle(scope));

    EXPECT_EQ(player.commands(),
              (QStringList{QStringLiteral("2#b"), QStringLiteral("27#30"), QStringLiteral("7#")}));
}

TEST_F(CommandChannelTest, NoMoreThanABoundedNumberOfCommandsWaitBehindASilentPlayer)
{
    link.setLimits(std::chrono::milliseconds(2000), std::chrono::milliseconds(400));
    player.queueSilence();
    // MaxWaiting + 4 commands are posted while the first is held by the silence.
    for (int i = 0; i <= PlayerLink::MaxWaiting + 3; ++i)
        channel.Kirim(QStringLiteral("2#b"));
    ASSERT_TRUE(settle(scope));
    // Those that found room behind the one in hand (which may or may not have left the
    // queue yet when the second came); the rest were never sent.
    EXPECT_GE(int(player.commands().size()), PlayerLink::MaxWaiting);
    EXPECT_LE(int(player.commands().size()), PlayerLink::MaxWaiting + 1);
}

// A setting sent while MaxWaiting commands wait still replaces one of its kind; any
// other command finds no room.
TEST_F(CommandChannelTest, AFullQueueStillTakesANewerSettingInPlaceOfAnOlderOne)
{
    struct Case
    {
        QString waitingFirst; // the first of the waiting commands; the rest are plain
        QString newer;
        bool taken;
    };
    // A newer setting is taken only when a waiting command has the same code ("27#" for "27#",
    // "31#" for "31#"). A different code, a plain waiting command or a non-setting finds no room.
    const Case cases[] = {
        {QStringLiteral("27#10"), QStringLiteral("27#20"), true},
        {QStringLiteral("31#10"), QStringLiteral("31#20"), true},
        {QStringLiteral("2#0"), QStringLiteral("27#20"), false},
        {QStringLiteral("31#10"), QStringLiteral("27#20"), false},
        {QStringLiteral("27#10"), QStringLiteral("7#"), false},
    };
    // With a 300 ms second limit, each case's silent command ends soon after the queue is filled.
    link.setLimits(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    for (const Case &c : cases) {
        const auto before = player.commands().size();
        // The command in hand holds the link; the queue behind it fills up.
        player.queueSilence();
        channel.Kirim(QStringLiteral("2#b"));
        // Waiting until the player holds "2#b" means every later Kirim lands in the waiting queue.
        ASSERT_TRUE(runUntil([&] { return player.commands().size() > before; }));
        QStringList waiting{c.waitingFirst};
        for (int i = 1; i < PlayerLink::MaxWaiting; ++i)
            waiting << QStringLiteral("2#%1").arg(i);
        for (const QString &command : waiting)
            channel.Kirim(command);
        channel.Kirim(c.newer);
        ASSERT_TRUE(settle(scope));

        QStringList expected{QStringLiteral("2#b")};
        if (c.taken) {
            // The replaced setting drops from the front and the newer one is sent last, after the
            // rest of the waiting commands.
            expected << waiting.mid(1) << c.newer;
        } else {
            expected << waiting;
        }
        EXPECT_EQ(player.commands().mid(int(before)).join(QLatin1Char(' ')).toStdString(),
                  expected.join(QLatin1Char(' ')).toStdString())
            << c.newer.toStdString();
    }
}

// A player given by a name whose lookup never ends: the connect limit ends the wait with
// the connect's failure, and a stopping link ends it without one.
TEST_F(CommandChannelTest, ANameLookupThatHangsEndsAtTheConnectLimitOrTheStop)
{
    struct Case
    {
        bool stop;
        QStringList lines;
        QStringList calls;
    };
    const Case cases[] = {
        {false, {QStringLiteral("Kirim connect: Connection timed out")}, {QStringLiteral("dialog")}},
        {true, {}, {}},
    };
    // The name lookup for the host name below never completes while `resolver` exists.
    StuckResolver resolver;
    state.SYS_IP = QStringLiteral("player.room.test");
    // A connect limit of 300 ms ends the stuck lookup long before settle's 5000 ms bound.
    link.setLimits(std::chrono::milliseconds(300), std::chrono::milliseconds(600));
    int lookups = 0;
    for (const Case &c : cases) {
        host.calls.clear();
        const auto linesBefore = kirimLines().size();
        channel.Kirim(QStringLiteral("2#b"));
        // Each case starts one more lookup, so the count must reach this case's number before the
        // test goes on.
        ASSERT_TRUE(resolver.waitForEntries(++lookups));
        if (c.stop)
            link.stop();
        // The lookup is still stuck: only the limit or the stop can end the exchange.
        ASSERT_TRUE(settle(scope, 5000)) << "stop " << c.stop;
        // The lookup itself never finished; the exchange ended without it.
        EXPECT_FALSE(resolver.released());
        EXPECT_EQ(kirimLines().mid(linesBefore), c.lines) << "stop " << c.stop;
        EXPECT_EQ(host.calls, c.calls) << "stop " << c.stop;
    }
    // Neither case got past the lookup, so the player never received a command.
    EXPECT_TRUE(player.commands().isEmpty());
}

} // namespace
