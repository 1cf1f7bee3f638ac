#include "room_player.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int kKeyRange = 6; // semitones either way
constexpr int kMicStep = 10;

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString answerOf(const char *code, int value)
{
    return QString::fromLatin1(code) + QString::number(value);
}

} // namespace

RoomPlayer::RoomPlayer(SongQueue &songs, Clock clock) : m_songs(songs), m_clock(std::move(clock)) {}

std::optional<QString> RoomPlayer::answer(const QString &command)
{
    const qsizetype hash = command.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return std::nullopt;
    const QString code = command.left(hash);
    const QString argument = command.mid(hash + 1);
    settle();

    // Commands that only tell the player something it keeps, or nothing at all
    // (keyboard, search and list changes), are acknowledged with "6#".
    const QString nothing = QStringLiteral("6#");

    if (code == QLatin1String("GO") || code == QLatin1String("38") || code == QLatin1String("26"))
        return volumes();
    if (code == QLatin1String("GI"))
        return stop();
    if (code == QLatin1String("2"))
        return startNext();
    if (code == QLatin1String("20")) // a song was queued: an idle player starts it
        return m_song == 0 ? startNext() : nothing;
    if (code == QLatin1String("33"))
        return m_song == 0 ? QStringLiteral("0#") : fullStatus();
    if (code == QLatin1String("3")) { // pause and resume
        if (m_song == 0)
            return nothing;
        const int at = position();
        m_paused = !m_paused;
        if (m_paused)
            m_pausedAt = at;
        else
            m_startedMs = m_clock() - qint64(at) * 1000;
        return answerOf("8#", at);
    }
    if (code == QLatin1String("4") || code == QLatin1String("6")) { // repeat, previous: from the start
        if (m_song == 0)
            return nothing;
        seek(0);
        return QStringLiteral("4#");
    }
    if (code == QLatin1String("7") || code == QLatin1String("8")) {
        m_vocal = code == QLatin1String("7");
        return nothing;
    }
    if (code == QLatin1String("11") || code == QLatin1String("13")) {
        m_key = std::clamp(m_key + (code == QLatin1String("13") ? 1 : -1), -kKeyRange, kKeyRange);
        return answerOf("3#", m_key);
    }
    if (code == QLatin1String("32")) {
        const auto step = number(argument);
        if (!step || (*step != 1 && *step != 2))
            return std::nullopt;
        m_mic = std::clamp(m_mic + (*step == 1 ? kMicStep : -kMicStep), 0, 100);
        return answerOf("10#", m_mic);
    }
    if (code == QLatin1String("0") || code == QLatin1String("21") || code == QLatin1String("28") ||
        code == QLatin1String("29") || code == QLatin1String("35") || code == QLatin1String("40"))
        return nothing;

    static const QStringList withNumber{QStringLiteral("1"),  QStringLiteral("37"), QStringLiteral("27"),
                                        QStringLiteral("31"), QStringLiteral("39"), QStringLiteral("30"),
                                        QStringLiteral("34")};
    if (!withNumber.contains(code))
        return nothing; // a code this player does not know changes nothing
    const auto value = number(argument);
    if (!value)
        return std::nullopt;
    if (code == QLatin1String("1") || code == QLatin1String("37")) {
        if (*value <= 0)
            return std::nullopt;
        return startSong(*value);
    }
    if (code == QLatin1String("27")) {
        m_music = std::clamp(*value, 0, 100);
        return answerOf("9#", m_music);
    }
    if (code == QLatin1String("31")) {
        m_mic = std::clamp(*value, 0, 100);
        return answerOf("10#", m_mic);
    }
    if (code == QLatin1String("39")) {
        m_key = std::clamp(*value, -kKeyRange, kKeyRange);
        return answerOf("3#", m_key);
    }
    if (code == QLatin1String("30")) {
        m_soundMode = std::clamp(*value, 1, 5);
        return nothing;
    }
    if (code == QLatin1String("34")) {
        if (m_song == 0)
            return nothing;
        seek(*value);
        return QStringLiteral("7#%1#%2").arg(position()).arg(m_length);
    }
    return nothing;
}

int RoomPlayer::position() const
{
    if (m_song == 0)
        return 0;
    if (m_paused)
        return m_pausedAt;
    return static_cast<int>(std::min<qint64>((m_clock() - m_startedMs) / 1000, m_length));
}

QString RoomPlayer::startNext()
{
    const std::optional<int> next = m_songs.takeNext();
    return next ? startSong(*next) : stop();
}

QString RoomPlayer::startSong(int song)
{
    m_song = song;
    m_length = songLength(song);
    m_paused = false;
    m_startedMs = m_clock();
    // "5#0#id": the tablet starts its progress clock and asks for the full status
    // ("33#" -> "11#id;length;position;mic") on its next tick, which brings the length.
    return QStringLiteral("5#0#%1").arg(m_song);
}

QString RoomPlayer::stop()
{
    m_song = 0;
    m_length = 0;
    m_paused = false;
    return QStringLiteral("0#");
}

QString RoomPlayer::fullStatus()
{
    return QStringLiteral("11#%1;%2;%3;%4").arg(m_song).arg(m_length).arg(position()).arg(m_mic);
}

QString RoomPlayer::volumes() const
{
    // The third detail is the player's condition: 0, all well.
    return QStringLiteral("1#%1;%2;0").arg(m_music).arg(m_mic);
}

void RoomPlayer::settle()
{
    // A song that ran out while nobody asked hands over to the next one at once;
    // the next song starts when the last one ended, so the count keeps real time.
    while (m_song != 0 && !m_paused && position() >= m_length) {
        const qint64 endedMs = m_startedMs + qint64(m_length) * 1000;
        startNext();
        if (m_song != 0)
            m_startedMs = endedMs;
    }
}

void RoomPlayer::seek(int seconds)
{
    const int at = std::clamp(seconds, 0, m_length);
    if (m_paused)
        m_pausedAt = at;
    else
        m_startedMs = m_clock() - qint64(at) * 1000;
}
