/*
 * Keeps the room's playlist view: builds the playlist list and its counter in the skin area, and
 * turns each playlist action into a change queued on this object. Changes run one at a time from
 * runChanges. Each is a coroutine that writes through the songs database channel, reloads the list
 * with PlaylistView and sends a code to the player over the command channel. A change names its
 * entry by caption rather than by row, and listedIndex finds where that entry stands when the
 * change runs, so queued taps survive reloads. Removals also move the selection at the tap, using
 * m_leaving to skip entries already on their way out.
 */
#include "room_playlist.h"

#include "app/player_context.h"
#include "async/scope.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "data/random_code.h"
#include "link/command_channel.h"
#include "list_markup.h"
#include "log/failure.h"
#include "log/task_failures.h"
#include "skin/skin_contract.h"
#include "state/player_state.h"
#include "widgets/busy_look.h"
#include "widgets/markup_list_widget.h"

#include <QLabel>

namespace {

// Log tag of the two actions that play an entry now and take it off the playlist.
const QString playTag = QStringLiteral("lvPlaylistNew GraphicClick ");
// The skin's playlist commands tell the guest nothing of a failure; the log gets it.
const QString commandTag = QStringLiteral("FSCommand ");

QFont pixelFont(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Pauses go through the player scope, so a pause still pending when the window goes ends at once
// with ScopeClosed.
RoomPlaylist::RoomPlaylist(PlayerContext &context, QWidget *skinArea, MarkupListWidget &songList,
                           std::function<QCoro::Task<>(int)> OnTextPlay)
    : pause([&context](int msecs) { return context.scope.sleep(msecs); }), m_context(context),
      m_songList(songList), m_onTextPlay(std::move(OnTextPlay))
{
    lvPlaylistnNew = new MarkupListWidget(skinArea);
    lvPlaylistnNew->setObjectName(QStringLiteral("lvPlaylistnNew"));
    lvPlaylistnNew->setGeometry(835, 246, 326, 147);
    lvPlaylistnNew->setFont(pixelFont(16));
    lvPlaylistnNew->setRowHeight(35);
    lvPlaylistnNew->setImageButtonVisible(true);
    lvPlaylistnNew->setImageButtonWidth(30);
    lvPlaylistnNew->setImageButtonGlyph(QStringLiteral("\u25B6"));
    // A plain tap only marks the playlist as the play source; the row's image button plays that
    // entry now.
    connect(lvPlaylistnNew, &MarkupListWidget::itemClicked, this, &RoomPlaylist::lvPlaylistnNewItemClick);
    connect(lvPlaylistnNew, &MarkupListWidget::imageButtonClicked, this,
            &RoomPlaylist::lvPlaylistnNewGraphicRightClick);

    lblCountPlaylist = new QLabel(QStringLiteral("0"), skinArea);
    lblCountPlaylist->setObjectName(QStringLiteral("lblCountPlaylist"));
    lblCountPlaylist->setGeometry(1111, 214, 50, 24);
    lblCountPlaylist->setAlignment(Qt::AlignCenter);
    QFont countFont = pixelFont(16);
    countFont.setBold(true);
    lblCountPlaylist->setFont(countFont);
    lblCountPlaylist->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));

    // The image button on a search result adds that song to the playlist.
    connect(&m_songList, &MarkupListWidget::imageButtonClicked, this,
            &RoomPlaylist::AdvSonglistGraphicRightClick);
}

const QString &RoomPlaylist::room() const
{
    return m_context.state.Sys_Room;
}

QCoro::Task<> RoomPlaylist::send(QString code)
{
    return m_context.channel.Kirim(std::move(code));
}

RoomPlaylist::Target RoomPlaylist::entryAt(int index) const
{
    // An index outside the list, such as -1 when nothing is selected, gives a target with no
    // entry.
    Target target;
    if (index >= 0 && index < lvPlaylistnNew->count())
        target.entry = lvPlaylistnNew->caption(index);
    return target;
}

RoomPlaylist::Target RoomPlaylist::selectedEntry() const
{
    return entryAt(lvPlaylistnNew->currentIndex());
}

int RoomPlaylist::listedIndex(const Target &target, const QString &kind)
{
    // Thrown into the change's steps, so a missing selection ends them like any other failure.
    if (!target.entry)
        throw roomdeck::Failure(QStringLiteral("No playlist entry selected"));
    // Looked up by caption at the time the change runs, so an entry moved by an earlier reload is
    // still found; the first matching row wins.
    for (int index = 0; index < lvPlaylistnNew->count(); ++index)
        if (lvPlaylistnNew->caption(index) == *target.entry)
            return index;
    m_context.log.AddLogLine(
        QStringLiteral("Playlist "),
        QStringLiteral("%1: entry %2 has left the playlist, nothing changed").arg(kind, *target.entry));
    return -1;
}

void RoomPlaylist::resetForStandby()
{
    // Clears both ids that the delete and move steps store, so none is left over on standby.
    m_context.state.onPlaylistSelect = 0;
    m_context.state.onPlaylistSelect1 = 0;
}

// The listing is read in full before the widget is touched, so a database failure leaves the old
// rows shown. Only the counter (set to 0) and the selection change before the failure goes on.
QCoro::Task<> RoomPlaylist::PlaylistView(int urutan)
{
    std::vector<Entry> entries;
    try {
        DbResult listing = co_await m_context.songs.call(calltext::ListPlayList(room()));
        entries = readListing(listing);
    } catch (const roomdeck::Failure &) {
        // Also after a failure: the counter and the selection shown.
        showCountAndSelection(0, urutan);
        throw;
    }
    // An empty playlist clears the list, and the now-playing refresh still runs.
    if (entries.empty()) {
        lvPlaylistnNew->clear();
        showCountAndSelection(0, urutan);
        co_await m_onTextPlay(m_context.state.onplay);
        co_return;
    }
    showListing(entries);
    showCountAndSelection(int(entries.size()), urutan);
    // The now-playing refresh logs its own failures.
    co_await m_onTextPlay(m_context.state.onplay);
}

std::vector<RoomPlaylist::Entry> RoomPlaylist::readListing(DbResult &listing)
{
    std::vector<Entry> entries;
    while (listing.next()) {
        entries.push_back({listmarkup::playlistEntry(listing.value(QStringLiteral("judul")).toString(),
                                                     listing.value(QStringLiteral("artis")).toString()),
                           listing.value(QStringLiteral("idplaylist")).toInt(),
                           listing.value(QStringLiteral("idlagu")).toInt(),
                           listing.value(QStringLiteral("ukey")).toString()});
    }
    return entries;
}

void RoomPlaylist::showListing(const std::vector<Entry> &entries)
{
    const MarkupListWidget::Batch batch(*lvPlaylistnNew);
    lvPlaylistnNew->clear();
    for (const Entry &entry : entries)
        lvPlaylistnNew->addItem(entry.markup, entry.idplaylist, QString::number(entry.idlagu), entry.ukey);
}

void RoomPlaylist::showCountAndSelection(int count, int urutan)
{
    lblCountPlaylist->setText(QString::number(count));
    lvPlaylistnNew->setCurrentIndex(0);
    lvPlaylistnNew->setCurrentIndex(urutan);
}

void RoomPlaylist::queueChange(Change change)
{
    // When a run is already going, its loop picks this change up, since it keeps running until the
    // queue is empty.
    m_waiting.push_back(std::move(change));
    if (!m_running.busy())
        runChanges();
}

void RoomPlaylist::queueRemoval(Change change, AfterRemoval after)
{
    // Marked so that runChanges takes the key off m_leaving once the removal has run.
    change.removes = true;
    if (change.target.entry) {
        // An entry already on its way out keeps the selection where its removal put it.
        if (!m_leaving.contains(*change.target.entry))
            selectAsAfterRemoval(*change.target.entry, after);
        // Appended even when already present: each queued removal adds one copy and removes one
        // copy when it runs, so the entry counts as leaving until the last of them has run.
        m_leaving << *change.target.entry;
    }
    queueChange(std::move(change));
}

// For example, with rows A B C D and none leaving, removing C gives staying A B D and removed 2.
// Above then selects B, Same selects D and First selects A. Removing D with Same finds no row at
// index 3 and falls back to A; an empty staying list clears the selection with -1.
void RoomPlaylist::selectAsAfterRemoval(const QString &ukey, AfterRemoval after)
{
    // The list as it will stand once the removals asked for are done.
    QStringList staying;
    for (int index = 0; index < lvPlaylistnNew->count(); ++index)
        if (!m_leaving.contains(lvPlaylistnNew->caption(index)))
            staying << lvPlaylistnNew->caption(index);
    // Not found means the entry is no longer listed, so the selection stays as it is.
    const int removed = int(staying.indexOf(ukey));
    if (removed < 0)
        return;
    staying.removeAt(removed);
    int urutan = 0;
    if (after == AfterRemoval::Above)
        urutan = qMax(removed - 1, 0);
    else if (after == AfterRemoval::Same && removed < staying.size())
        urutan = removed;
    const QString next = staying.value(urutan);
    int selected = -1;
    for (int index = 0; index < lvPlaylistnNew->count() && !next.isNull(); ++index)
        if (lvPlaylistnNew->caption(index) == next)
            selected = index;
    lvPlaylistnNew->setCurrentIndex(selected);
}

QCoro::Task<> RoomPlaylist::runChanges()
{
    // Only one run at a time: a second call returns at once, and the token on this frame clears
    // the flag when the run ends or unwinds.
    const auto running = m_running.tryStart();
    if (!running)
        co_return;
    showBusy(lvPlaylistnNew, true);
    while (!m_waiting.empty()) {
        // Copied before the pop, since a reference to the front element would dangle.
        const Change change = m_waiting.front();
        m_waiting.pop_front();
        // Calls the queued step member on this object with the target captured at the tap.
        QCoro::Task<> steps = (this->*change.steps)(change.target);
        co_await roomdeck::logTaskFailures(m_context.log, change.logTag, std::move(steps));
        // Reached only after the steps' task has been awaited, so the key stays marked as leaving
        // while its removal runs.
        if (change.removes && change.target.entry)
            m_leaving.removeOne(*change.target.entry);
    }
    showBusy(lvPlaylistnNew, false);
}

QCoro::Task<> RoomPlaylist::addSong(int songId)
{
    // Each playlist row gets a fresh key from randomcode.
    const QString key = randomcode::playlistKey();
    co_await m_context.songs.call(calltext::SavePlaylist(songId, room(), key), DbChannel::Kind::Write);
}

QCoro::Task<> RoomPlaylist::removeEntry(int idplaylist)
{
    co_await m_context.songs.call(calltext::DeleteLaguPlaylist(idplaylist, room()), DbChannel::Kind::Write);
}

void RoomPlaylist::AdvSonglistGraphicRightClick(int itemindex)
{
    m_songList.setCurrentIndex(itemindex);
    Target target;
    // The row's tag is its song id; a tag of 0 makes the steps return without touching the
    // playlist.
    target.songId = m_songList.tag(itemindex);
    queueChange({target, &RoomPlaylist::addFromResultsSteps, QStringLiteral("Save Right ")});
}

QCoro::Task<> RoomPlaylist::addFromResultsSteps(Target target)
{
    PlayerState &state = m_context.state;
    state.IdlaguSelect = target.songId;
    if (state.IdlaguSelect == 0)
        co_return;
    co_await addSong(state.IdlaguSelect);
    // Here the list reloads before the player hears 20#; saveSteps sends first and reloads after a
    // 100 ms pause.
    co_await PlaylistView(0);
    co_await send(QStringLiteral("20#"));
}

void RoomPlaylist::saveSelectedSong()
{
    Target target;
    target.songId = m_songList.tag(m_songList.currentIndex());
    queueChange({target, &RoomPlaylist::saveSteps, commandTag});
}

QCoro::Task<> RoomPlaylist::saveSteps(Target target)
{
    PlayerState &state = m_context.state;
    state.IdlaguSelect = target.songId;
    if (state.IdlaguSelect == 0)
        co_return;
    co_await addSong(state.IdlaguSelect);
    co_await send(QStringLiteral("20#"));
    co_await pause(100);
    co_await PlaylistView(0);
}

void RoomPlaylist::deleteSelected()
{
    // The selection moves at once to the entry above the one being deleted.
    queueRemoval({selectedEntry(), &RoomPlaylist::deleteSteps, commandTag}, AfterRemoval::Above);
}

QCoro::Task<> RoomPlaylist::deleteSteps(Target target)
{
    if (!target.entry)
        co_return; // nothing selected: nothing to do, nothing to log
    const int index = listedIndex(target, skincommand::PlaylistDelete);
    if (index < 0)
        co_return;
    m_context.state.onPlaylistSelect = lvPlaylistnNew->tag(index);
    co_await removeEntry(m_context.state.onPlaylistSelect);
    // For example, deleting the row at index 3 reloads with index 2 selected, while deleting the
    // top row keeps index 0.
    co_await PlaylistView(index == 0 ? 0 : index - 1);
    co_await send(QStringLiteral("21#"));
}

void RoomPlaylist::moveSelectedUp()
{
    // An empty list ignores the tap here; moving down is queued anyway, and its steps return for
    // want of an entry.
    if (lvPlaylistnNew->count() == 0)
        return;
    queueChange({selectedEntry(), &RoomPlaylist::moveUpSteps, commandTag});
}

void RoomPlaylist::moveSelectedDown()
{
    queueChange({selectedEntry(), &RoomPlaylist::moveDownSteps, commandTag});
}

QCoro::Task<> RoomPlaylist::moveUpSteps(Target target)
{
    return swapSteps(std::move(target), -1);
}

QCoro::Task<> RoomPlaylist::moveDownSteps(Target target)
{
    return swapSteps(std::move(target), 1);
}

QCoro::Task<> RoomPlaylist::swapSteps(Target target, int offset)
{
    PlayerState &state = m_context.state;
    if (!target.entry)
        co_return; // nothing selected: nothing to do, nothing to log
    // The neighbour is the one beside the entry where it stands now.
    const int index = listedIndex(target, offset < 0 ? skincommand::PlaylistUp : skincommand::PlaylistDown);
    if (index < 0)
        co_return;
    state.onPlaylistSelect = lvPlaylistnNew->tag(index);
    // The first entry has none above it, the last none below: nothing to do.
    if (index + offset < 0 || index + offset >= lvPlaylistnNew->count())
        co_return;
    // For example, moving up the row at index 2 passes the ids at indexes 2 and 1 to the reorder
    // statement, then reloads with index 1 selected.
    state.onPlaylistSelect1 = lvPlaylistnNew->tag(index + offset);
    co_await m_context.songs.call(
        calltext::GantiUrutanPlaylist(state.onPlaylistSelect, state.onPlaylistSelect1, room()),
        DbChannel::Kind::Write);
    co_await PlaylistView(index + offset);
    co_await send(QStringLiteral("21#"));
}

void RoomPlaylist::moveSelectedToTop()
{
    queueChange({selectedEntry(), &RoomPlaylist::moveToTopSteps, commandTag});
}

QCoro::Task<> RoomPlaylist::moveToTopSteps(Target target)
{
    // Positions are those before the move: the list is reloaded only at the end.
    if (!target.entry)
        co_return; // nothing selected: nothing to do, nothing to log
    const int count = lvPlaylistnNew->count();
    const int selected = listedIndex(target, skincommand::PlaylistPriority);
    // Also returns for the top row (0) and for an entry that is gone (-1).
    if (selected < 1)
        co_return;
    m_context.state.onPlaylistSelect = lvPlaylistnNew->tag(selected);
    QStringList keys;
    for (int position = 0; position < count; ++position)
        keys << lvPlaylistnNew->caption(position);
    DbChannel &songs = m_context.songs;
    co_await songs.exec(statement::demoteTopEntry(room()), DbChannel::Kind::Write);
    co_await songs.exec(statement::moveEntryToTop(room(), keys.at(selected)), DbChannel::Kind::Write);
    // Every other entry gets 10 + its former position; the chosen one's position is
    // left out because it now holds 0.
    for (int position = 0; position < count; ++position) {
        // One lookup per row, each followed by a write when a row comes back, all in sequence on
        // the songs channel. With 4 rows and the third chosen, the others get 10, 11 and 13.
        DbResult waiting = co_await songs.exec(statement::selectWaitingEntry(room(), keys.at(position)));
        if (waiting.next()) {
            const QString ukey = waiting.value(QStringLiteral("ukey")).toString();
            co_await songs.exec(statement::renumberEntry(position + 10, room(), ukey),
                                DbChannel::Kind::Write);
        }
    }
    co_await PlaylistView(0);
    co_await send(QStringLiteral("21#"));
}

void RoomPlaylist::lvPlaylistnNewGraphicRightClick(int itemindex)
{
    // The selection moves at the tap to the row that will take this entry's place.
    queueRemoval({entryAt(itemindex), &RoomPlaylist::playNowSteps, playTag}, AfterRemoval::Same);
}

QCoro::Task<> RoomPlaylist::playNowSteps(Target target)
{
    const int itemindex = listedIndex(target, QStringLiteral("play now"));
    if (itemindex < 0)
        co_return;
    // The player hears of the song before its entry leaves the playlist. The entry is not
    // selected here: the selection moved at the tap to where the reload will put it.
    const QString song = lvPlaylistnNew->hint(itemindex);
    const int idplaylist = lvPlaylistnNew->tag(itemindex);
    // The player gets 37# followed by the entry's hint.
    co_await send(QStringLiteral("37#") + song);
    co_await pause(100);
    co_await removeEntry(idplaylist);
    // Reloads with the played entry's former index selected.
    co_await PlaylistView(itemindex);
}

void RoomPlaylist::playSelected()
{
    // The selection moves at the tap to the first entry.
    queueRemoval({selectedEntry(), &RoomPlaylist::playSelectedSteps, playTag}, AfterRemoval::First);
}

QCoro::Task<> RoomPlaylist::playSelectedSteps(Target target)
{
    // Here the entry leaves the playlist first, then the player hears of the song.
    const int index = listedIndex(target, skincommand::Play);
    if (index < 0)
        co_return;
    const QString song = lvPlaylistnNew->hint(index);
    const int idplaylist = lvPlaylistnNew->tag(index);
    co_await removeEntry(idplaylist);
    co_await pause(100);
    co_await send(QStringLiteral("37#") + song);
    // Reloads with the first entry selected.
    co_await PlaylistView(0);
}

void RoomPlaylist::lvPlaylistnNewItemClick(int itemindex)
{
    // The tapped index is not used; only the flag changes.
    Q_UNUSED(itemindex);
    // "play" acts on the playlist from now on.
    m_context.state.pilihplay = 1;
}
