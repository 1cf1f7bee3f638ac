#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// What the player command channel needs of the window around it: where the player's
// volumes and key are shown, the lock and the dialog, the playlist view and the
// now-playing labels. The channel reports values; the window decides where they show.
class CommandChannelHost
{
public:
    virtual ~CommandChannelHost() = default;

    // The player's music volume, microphone volume and key, as texts from its answers.
    virtual void showMusicVolume(const QString &text) = 0;
    virtual void showMicVolume(const QString &text) = 0;
    virtual void showKey(const QString &text) = 0;
    // Lock the window and restart the preparation cycle at 99.
    virtual void startReconnectLoop() = 0;
    // The "not connected to the player" dialog, non-modal, with the window disabled.
    virtual void showLinkError() = 0;
    // Reload the room playlist with its first entry selected.
    virtual QCoro::Task<> PlaylistView(int urutan) = 0;
    // Fill the now-playing labels for a song id (0: "No Song").
    virtual QCoro::Task<> OnTextPlay(int songId) = 0;
    // Both now-playing labels show `text` ("No Song", "Pause").
    virtual void setNowPlayingLabels(const QString &text) = 0;
    // The monitor band's song length field.
    virtual void showSongLength(int seconds) = 0;
};
