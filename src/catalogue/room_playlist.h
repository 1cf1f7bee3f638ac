#pragma once

#include "data/db_query.h"

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QWidget;
class MarkupListWidget;
struct PlayerContext;

// The room's playlist: the copy of the room's rows in the song database that the
// guest sees, and every change the guest makes to them (add, remove, swap with a
// neighbour, move to the top, play at once). Each change is written to the database,
// the list reloaded and the room's player told.
class RoomPlaylist : public QObject
{
    Q_OBJECT

public:
    // `songList` is the search result list whose songs are added; `OnTextPlay` refreshes
    // the now-playing display after every reload.
    RoomPlaylist(PlayerContext &context, QWidget *skinArea, MarkupListWidget &songList,
                 std::function<void(int songId)> OnTextPlay);

    // Reloads the list from the database and selects entry `urutan` (the first entry
    // when there is no such entry; -1 clears the selection). The counter and the
    // selection are updated also when the reload fails; the failure is then thrown.
    void PlaylistView(int urutan);
    // The playlist part of the standby reset.
    void resetForStandby();

    // Skin commands; each drops its own failures silently.
    void saveSelectedSong();  // "saveplaylist"
    void deleteSelected();    // "delete"
    void moveSelectedUp();    // "up"
    void moveSelectedDown();  // "down"
    void moveSelectedToTop(); // "priority"
    // "play" while the playlist is the play source; failures are logged.
    void playSelected();

    // Taps.
    void AdvSonglistGraphicRightClick(int itemindex);
    void lvPlaylistnNewGraphicRightClick(int itemindex);
    void lvPlaylistnNewItemClick(int itemindex);

    // Blocking pause between a command to the player and the database; tests replace it.
    std::function<void(int msecs)> pause;

    MarkupListWidget *lvPlaylistnNew;
    QLabel *lblCountPlaylist;

private:
    struct Entry
    {
        QString markup;
        int idplaylist;
        int idlagu;
        QString ukey;
    };

    int selectedIndex() const;
    int tagAt(int index) const;
    void addSong(int songId);
    void swapWithNeighbour(int offset);
    void removeEntry(int idplaylist);
    std::vector<Entry> readListing();
    void showListing(const std::vector<Entry> &entries);
    void send(const QString &code);
    const QString &room() const;

    PlayerContext &m_context;
    MarkupListWidget &m_songList;
    std::function<void(int)> m_onTextPlay;
    DbQuery ADOplaylistnew;    // the listing
    DbQuery SpCall;            // the changing procedures
    DbQuery ADOpriority;       // look-ups of the move to the top
    DbQuery ADOupdatepriority; // updates of the move to the top
};
