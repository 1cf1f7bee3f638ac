#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The actions of the window's features that skin commands start. The dispatcher
// decides which command runs which action; the features own what the action does.
class SkinCommandActions
{
public:
    virtual ~SkinCommandActions() = default;

    // Panels
    virtual void openSongRequest() = 0; // "songrequest"
    virtual void openOrderMenu() = 0;   // "emenu"

    // Room playlist; each catches its own failures.
    virtual void playlistDelete() = 0;            // "delete"
    virtual void playlistUp() = 0;                // "up"
    virtual void playlistDown() = 0;              // "down"
    virtual void playlistPriority() = 0;          // "priority"
    virtual void saveSelectedSong() = 0;          // "saveplaylist"
    virtual void playSelectedPlaylistEntry() = 0; // "play" while the playlist is the play source

    // Song browsing
    virtual void showCategories() = 0;                    // "category"
    virtual void searchBy(int cbtitsingIndex) = 0;        // "tittle" 1, "singer" 0
    virtual void setListMode(int cbModeIndex) = 0;        // "songlist" 0, "top" 1, "popular" 3
    virtual void clearSearchText() = 0;                   // "clear"
    virtual void typeIntoSearch(const QString &text) = 0; // keyboard characters and "space"
    virtual void backspaceSearch() = 0;                   // "backspace"
    // Song id of the selected song-list entry; throws when nothing is selected.
    virtual int selectedSongId() = 0;

    // Room
    virtual void logout() = 0; // "logout"

    // Now playing
    virtual QCoro::Task<> OnTextPlay(int songId) = 0;
    virtual void setNowPlayingLabels(const QString &text) = 0;
};
