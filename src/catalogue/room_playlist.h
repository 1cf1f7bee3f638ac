#pragma once

#include "async/busy_flag.h"

#include <QObject>
#include <deque>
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
// the list reloaded and the room's player told. Changes run one after the other, in
// the order the guest asked for them; while any is under way the list is dimmed, and
// a tap that asks for a change already waiting or under way adds nothing, so a second
// tap never writes twice.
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

    // A change is under way.
    bool changing() const { return m_running.busy(); }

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
    // One change's steps; `argument` is the tapped row or the neighbour's offset.
    using Steps = QCoro::Task<> (RoomPlaylist::*)(int argument);
    struct Change
    {
        QString key; // what the guest asked for: the same key twice is one change
        Steps steps;
        int argument;
        QString logTag; // empty: failures are dropped silently
    };
    void queueChange(Change change);
    QCoro::Task<> runChanges();

    QCoro::Task<> addSong(int songId);
    QCoro::Task<> removeEntry(int idplaylist);
    QCoro::Task<> swapSteps(int offset);
    QCoro::Task<> saveSteps(int);
    QCoro::Task<> deleteSteps(int);
    QCoro::Task<> moveToTopSteps(int);
    QCoro::Task<> addFromResultsSteps(int itemindex);
    QCoro::Task<> playNowSteps(int itemindex);
    QCoro::Task<> playSelectedSteps(int);
    static std::vector<Entry> readListing(DbResult &listing);
    void showListing(const std::vector<Entry> &entries);
    void showCountAndSelection(int count, int urutan);
    QCoro::Task<> send(QString code);
    const QString &room() const;

    PlayerContext &m_context;
    MarkupListWidget &m_songList;
    std::function<QCoro::Task<>(int)> m_onTextPlay;
    std::deque<Change> m_waiting;
    QString m_inHand;
    roomdeck::BusyFlag m_running;
};
