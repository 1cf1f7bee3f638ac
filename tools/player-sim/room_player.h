#pragma once

#include "song_queue.h"

#include <QString>
#include <functional>
#include <optional>

// The state of one room's player and its answer to each command text of the tablet.
// The song position runs on the clock it is given (milliseconds), so that the answers
// follow real time in the program and any time a test chooses.
class RoomPlayer
{
public:
    using Clock = std::function<qint64()>;

    RoomPlayer(SongQueue &songs, Clock clock);

    // The answer text for a command text, or nothing when the command cannot be
    // handled (no "#", or an argument that should be a number and is not).
    std::optional<QString> answer(const QString &command);

    // A song's length in seconds; the catalogue keeps none, so it follows from the id.
    static int songLength(int song) { return 150 + song % 150; }

    int musicVolume() const { return m_music; }
    int micVolume() const { return m_mic; }
    int key() const { return m_key; }
    bool vocal() const { return m_vocal; }
    int soundMode() const { return m_soundMode; }
    bool paused() const { return m_paused; }
    int song() const { return m_song; } // 0: nothing plays
    int position() const;               // seconds into the song

private:
    QString startNext();
    QString startSong(int song);
    QString stop();
    QString fullStatus();
    QString volumes() const;
    // Takes the next song when the one playing has run to its end.
    void settle();
    void seek(int seconds);

    SongQueue &m_songs;
    Clock m_clock;
    int m_music = 50;
    int m_mic = 50;
    int m_key = 0;
    bool m_vocal = true;
    int m_soundMode = 1;
    bool m_paused = false;
    int m_song = 0;
    int m_length = 0;
    qint64 m_startedMs = 0; // clock time at which the song would have been at 0
    int m_pausedAt = 0;     // the position while paused
};
