#pragma once

#include "async/busy_flag.h"

#include <QObject>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QLabel;
class QWidget;
class DbResult;
class MarkupListWidget;
struct PlayerContext;

// The room's playlist: the copy of the room's rows in the song database that the
// guest sees, and every change the guest makes to them (add, remove, swap with a
// neighbour, move to the top, play at once). Each change is written to the database,
// the list reloaded and the room's player told. While a change waits on the database
// or the player, the list is dimmed and further changes are refused, so a second tap
// never writes twice.
class RoomPlaylist : public QObject
{
    Q_OBJECT

public:
    // `songList` is the search result list whose songs are added; `OnTextPlay` refreshes
    // the now-playing display after every reload.
    RoomPlaylist(PlayerContext &context, QWidget *skinArea, MarkupListWidget &songList,
                 std::function<QCoro::Task<>(int songId)> OnTextPlay);

    // Reloads the list from the database and selects entry `urutan` (the first entry
    // when there is no such entry; -1 clears the selection). The counter and the
    // selection are updated also when the reload fails; the failure is then thrown.
    QCoro::Task<> PlaylistView(int urutan);
    // The playlist part of the standby reset.
    void resetForStandby();

    // Skin commands; each drops its own failures silently.
    QCoro::Task<> saveSelectedSong();  // "saveplaylist"
    QCoro::Task<> deleteSelected();    // "delete"
    QCoro::Task<> moveSelectedUp();    // "up"
    QCoro::Task<> moveSelectedDown();  // "down"
    QCoro::Task<> moveSelectedToTop(); // "priority"
    // "play" while the playlist is the play source; failures are logged.
    QCoro::Task<> playSelected();

    // Taps.
    QCoro::Task<> AdvSonglistGraphicRightClick(int itemindex);
    QCoro::Task<> lvPlaylistnNewGraphicRightClick(int itemindex);
    void lvPlaylistnNewItemClick(int itemindex);

    // A change is under way.
    bool changing() const { return m_changing.busy(); }

    // The pause between a command to the player and the database; tests replace it.
    std::function<QCoro::Task<>(int msecs)> pause;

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
    std::optional<roomdeck::BusyFlag::Token> beginChange();
    void endChange();
    QCoro::Task<> addSong(int songId);
    QCoro::Task<> removeEntry(int idplaylist);
    QCoro::Task<> swapWithNeighbour(int offset);
    QCoro::Task<> saveSteps();
    QCoro::Task<> deleteSteps();
    QCoro::Task<> moveToTopSteps();
    QCoro::Task<> addFromResultsSteps(int itemindex);
    QCoro::Task<> playNowSteps(int itemindex);
    QCoro::Task<> playSelectedSteps();
    static std::vector<Entry> readListing(DbResult &listing);
    void showListing(const std::vector<Entry> &entries);
    void showCountAndSelection(int count, int urutan);
    QCoro::Task<> send(QString code);
    const QString &room() const;

    PlayerContext &m_context;
    MarkupListWidget &m_songList;
    std::function<QCoro::Task<>(int)> m_onTextPlay;
    roomdeck::BusyFlag m_changing;
};
