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
// every tap queues a change of its own. Each change acts on what the guest tapped: the
// song of the result row, or the playlist entry (by its key), taken at the tap, so that a
// new results page, a reload or an earlier change in between never turns it onto another
// song. A change that removes an entry moves the selection at its tap to where its reload
// will put it, so the next "delete" or "play" acts on the entry it would act on once the
// changes before it are done.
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

    // What a change acts on, taken at the tap.
    struct Target
    {
        int songId = 0;               // a song of the result list (0: none)
        std::optional<QString> entry; // a playlist entry's ukey (none: nothing was selected)
    };
    Target entryAt(int index) const;
    Target selectedEntry() const;
    // Where the target's entry stands in the list now; -1 when it has left the list (the
    // log says so and the change does nothing). Throws when no entry was selected.
    int listedIndex(const Target &target, const QString &kind);

    using Steps = QCoro::Task<> (RoomPlaylist::*)(Target target);
    struct Change
    {
        Target target;
        Steps steps;
        QString logTag;       // a failure's log line starts with it
        bool removes = false; // the target entry leaves the playlist
    };
    void queueChange(Change change);
    // Which entry the reload after a removal selects, by its place among those left.
    enum class AfterRemoval {
        Above, // the one above the removed entry (the first when it was first)
        First,
        Same, // the one that takes its place (the first when it was last)
    };
    void queueRemoval(Change change, AfterRemoval after);
    void selectAsAfterRemoval(const QString &ukey, AfterRemoval after);
    QCoro::Task<> runChanges();

    QCoro::Task<> addSong(int songId);
    QCoro::Task<> removeEntry(int idplaylist);
    QCoro::Task<> swapSteps(Target target, int offset);
    QCoro::Task<> moveUpSteps(Target target);
    QCoro::Task<> moveDownSteps(Target target);
    QCoro::Task<> saveSteps(Target target);
    QCoro::Task<> deleteSteps(Target target);
    QCoro::Task<> moveToTopSteps(Target target);
    QCoro::Task<> addFromResultsSteps(Target target);
    QCoro::Task<> playNowSteps(Target target);
    QCoro::Task<> playSelectedSteps(Target target);
    static std::vector<Entry> readListing(DbResult &listing);
    void showListing(const std::vector<Entry> &entries);
    void showCountAndSelection(int count, int urutan);
    QCoro::Task<> send(QString code);
    const QString &room() const;

    PlayerContext &m_context;
    MarkupListWidget &m_songList;
    std::function<QCoro::Task<>(int)> m_onTextPlay;
    std::deque<Change> m_waiting;
    // Keys of the entries whose removal waits or is under way, once per removal.
    QStringList m_leaving;
    roomdeck::BusyFlag m_running;
};
