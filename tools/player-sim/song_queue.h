#pragma once

#include <optional>

// Where the player takes its next song from when the guest asks for the next one or
// a song ends: the room's playlist. takeNext removes the song it gives.
class SongQueue
{
public:
    virtual ~SongQueue() = default;
    // The next song's id, or nothing when the playlist is empty. Throws on failure.
    virtual std::optional<int> takeNext() = 0;
};
