#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The actions of the window's features that skin commands start. The dispatcher
// decides which command runs which action; the features own what the action does.
// Each comment names the command (skincommand:: in skin/skin_contract.h) that starts it.
class SkinCommandActions
{
public:
    virtual ~SkinCommandActions() = default;

    // Panels
    virtual void openSongRequest() = 0; // SongRequest
    virtual void openOrderMenu() = 0;   // OrderMenu

    // Room playlist; each catches its own failures.
    virtual void playlistDelete() = 0;            // PlaylistDelete
    virtual void playlistUp() = 0;                // PlaylistUp
    virtual void playlistDown() = 0;              // PlaylistDown
    virtual void playlistPriority() = 0;          // PlaylistPriority
    virtual void saveSelectedSong() = 0;          // SaveToPlaylist
    virtual void playSelectedPlaylistEntry() = 0; // Play while the playlist is the play source

    // Song browsing
    virtual void showCategories() = 0;                    // Category
    virtual void searchBy(int cbtitsingIndex) = 0;        // SearchByTitle 1, SearchBySinger 0
    virtual void setListMode(int cbModeIndex) = 0;        // ListSongs 0, ListTop 1, ListPopular 3
    virtual void clearSearchText() = 0;                   // Clear
    virtual void typeIntoSearch(const QString &text) = 0; // keyboard characters and Space
    virtual void backspaceSearch() = 0;                   // Backspace
    // Song id of the selected song-list entry; throws when nothing is selected.
    virtual int selectedSongId() = 0;

    // Room
    virtual void logout() = 0; // Logout

    // Now playing
    virtual QCoro::Task<> OnTextPlay(int songId) = 0;
    virtual void setNowPlayingLabels(const QString &text) = 0;
};
