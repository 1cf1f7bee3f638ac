/*
 * Exercises RoomPlayer directly, without a socket: each test sends command texts through answer()
 * and checks the answer texts and the player's state. The fixture gives the player a
 * BuiltinSongQueue holding 1021 and then 1030, plus a clock that reads nowMs. seconds() moves that
 * clock forward, so song positions and song ends are checked without waiting.
 */
#include "builtin_song_queue.h"
#include "room_player.h"

#include <gtest/gtest.h>

namespace {

// A player whose clock the test moves by hand.
class RoomPlayerTest : public ::testing::Test
{
protected:
    QString answer(const QString &command)
    {
        // A command the player rejects gives no value, which is mapped to <failure> so it can sit
        // in the same tables as real answers.
        return player.answer(command).value_or(QStringLiteral("<failure>"));
    }
    void seconds(int s) { nowMs += qint64(s) * 1000; }

    qint64 nowMs = 1000000;
    BuiltinSongQueue songs{{1021, 1030}};
    // Declared after nowMs and songs, so both exist when the player is built. The lambda reads
    // nowMs on every call, so later seconds() calls move the player's time.
    RoomPlayer player{songs, [this] { return nowMs; }};
};

int length(int song)
{
    return RoomPlayer::songLength(song);
}

} // namespace

TEST_F(RoomPlayerTest, SettingsCommandsAnswerWithTheNewValue)
{
    struct Case
    {
        const char *command;
        const char *answer;
    };
    // The steps run in order on one player, so answers depend on earlier steps: after 13# gives
    // 3#1, two 11# steps give 3#0 and then 3#-1. Values out of range are clamped, as 27#101 gives
    // 9#100 and 27#-3 gives 9#0.
    const Case steps[] = {
        {"GO#", "1#50;50;0"},
        {"27#75", "9#75"},
        {"27#101", "9#100"},
        {"27#-3", "9#0"},
        {"31# 40", "10#40"},
        {"32#1", "10#50"},
        {"32#2", "10#40"},
        {"13#", "3#1"},
        {"11#", "3#0"},
        {"11#", "3#-1"},
        {"39#6", "3#6"},
        {"13#", "3#6"},
        {"38#", "1#0;40;0"},
        {"7#", "6#"},
        {"8#", "6#"},
        {"30#3", "6#"},
        {"26#10.0.0.7", "1#0;40;0"},
        {"0#q", "6#"},
        {"0##", "6#"},
        {"28#12", "6#"},
        {"29#1", "6#"},
        {"35#", "6#"},
        {"40#3", "6#"},
        {"21#", "6#"},
        {"99#", "6#"},
        // What the player cannot make sense of is the failure mark.
        {"nothing", "<failure>"},
        {"27#loud", "<failure>"},
        {"32#3", "<failure>"},
        {"1#0", "<failure>"},
    };
    for (const Case &step : steps)
        EXPECT_EQ(answer(QString::fromLatin1(step.command)).toStdString(), step.answer) << step.command;
    // The state left by the table's accepted steps.
    EXPECT_FALSE(player.vocal());
    EXPECT_EQ(player.soundMode(), 3);
    EXPECT_EQ(player.key(), 6);
}

TEST_F(RoomPlayerTest, SongsFollowThePlaylistAndTheClock)
{
    EXPECT_EQ(answer(QStringLiteral("33#")), QStringLiteral("0#")); // nothing plays
    EXPECT_EQ(answer(QStringLiteral("3#")), QStringLiteral("6#"));
    EXPECT_EQ(answer(QStringLiteral("34#20")), QStringLiteral("6#"));

    EXPECT_EQ(answer(QStringLiteral("2#b")), QStringLiteral("5#0#1021"));
    seconds(30);
    // After 30 s of play the status reports 1021, its length and position 30.
    EXPECT_EQ(answer(QStringLiteral("33#")), QStringLiteral("11#1021;%1;30;50").arg(length(1021)));
    EXPECT_EQ(answer(QStringLiteral("3#")), QStringLiteral("8#30")); // paused at 30
    // 100 s pass while paused, and the position stays at 30.
    seconds(100);
    EXPECT_EQ(player.position(), 30);
    EXPECT_EQ(answer(QStringLiteral("3#")), QStringLiteral("8#30")); // resumed at 30
    seconds(5);
    EXPECT_EQ(answer(QStringLiteral("34#100")), QStringLiteral("7#100#%1").arg(length(1021)));
    seconds(2);
    // A seek to 100, followed by 2 s of play, gives 102.
    EXPECT_EQ(player.position(), 102);
    EXPECT_EQ(answer(QStringLiteral("6#")), QStringLiteral("4#")); // previous: from the start
    EXPECT_EQ(player.position(), 0);
    // A seek past the end is clamped to the song's length, which ends the song.
    EXPECT_EQ(answer(QStringLiteral("34#100000")), QStringLiteral("7#%1#%1").arg(length(1021)));

    // The song has run out: the next request finds the next one playing since then.
    seconds(7);
    // 7 s after that end, 1030 from the queue has been playing for 7 s.
    EXPECT_EQ(answer(QStringLiteral("33#")), QStringLiteral("11#1030;%1;7;50").arg(length(1030)));
    EXPECT_EQ(answer(QStringLiteral("37#555")), QStringLiteral("5#0#555"));
    // The queue held only two songs, so the next request finds nothing and the player stops with
    // song 0.
    EXPECT_EQ(answer(QStringLiteral("2#b")), QStringLiteral("0#")); // the playlist is empty
    EXPECT_EQ(player.song(), 0);
    EXPECT_EQ(answer(QStringLiteral("1#1022")), QStringLiteral("5#0#1022"));
    EXPECT_EQ(answer(QStringLiteral("GI#")), QStringLiteral("0#"));
    EXPECT_EQ(player.song(), 0);
}

TEST_F(RoomPlayerTest, AQueuedSongStartsAnIdlePlayerOnly)
{
    EXPECT_EQ(answer(QStringLiteral("20#")), QStringLiteral("5#0#1021"));
    // The second 20# finds 1021 playing and answers 6# without changing the song.
    EXPECT_EQ(answer(QStringLiteral("20#")), QStringLiteral("6#"));
    EXPECT_EQ(player.song(), 1021);
    // Left alone past both songs' ends, the player ends up idle.
    seconds(length(1021) + length(1030) + 1);
    EXPECT_EQ(answer(QStringLiteral("33#")), QStringLiteral("0#"));
}
