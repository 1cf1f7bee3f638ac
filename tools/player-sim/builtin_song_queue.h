#pragma once

#include "song_queue.h"

#include <deque>
#include <vector>

// A fixed playlist for a player without a songs database.
class BuiltinSongQueue : public SongQueue
{
public:
    explicit BuiltinSongQueue(const std::vector<int> &songs) : m_songs(songs.begin(), songs.end()) {}

    std::optional<int> takeNext() override
    {
        if (m_songs.empty())
            return std::nullopt;
        const int song = m_songs.front();
        m_songs.pop_front();
        return song;
    }

private:
    std::deque<int> m_songs;
};
