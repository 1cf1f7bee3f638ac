#include "room_playlist.h"

#include "app/player_context.h"
#include "data/call_texts.h"
#include "data/random_code.h"
#include "data/tfmodule.h"
#include "drop_failures.h"
#include "link/command_channel.h"
#include "list_markup.h"
#include "log/failure.h"
#include "log/log_failures.h"
#include "state/player_state.h"
#include "widgets/markup_list_widget.h"

#include <QLabel>
#include <QScopeGuard>
#include <QThread>

namespace {

const QString playTag = QStringLiteral("lvPlaylistNew GraphicClick ");

QFont pixelFont(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

RoomPlaylist::RoomPlaylist(PlayerContext &context, QWidget *skinArea, MarkupListWidget &songList,
                           std::function<void(int)> OnTextPlay)
    : pause([](int msecs) { QThread::msleep(msecs); }), m_context(context), m_songList(songList),
      m_onTextPlay(std::move(OnTextPlay)), ADOplaylistnew(context.fmodule.AdoConn),
      SpCall(context.fmodule.AdoConn), ADOpriority(context.fmodule.AdoConn),
      ADOupdatepriority(context.fmodule.AdoConn)
{
    lvPlaylistnNew = new MarkupListWidget(skinArea);
    lvPlaylistnNew->setObjectName(QStringLiteral("lvPlaylistnNew"));
    lvPlaylistnNew->setGeometry(835, 246, 326, 147);
    lvPlaylistnNew->setFont(pixelFont(16));
    lvPlaylistnNew->setRowHeight(35);
    lvPlaylistnNew->setImageButtonVisible(true);
    lvPlaylistnNew->setImageButtonWidth(30);
    lvPlaylistnNew->setImageButtonGlyph(QStringLiteral("\u25B6"));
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

    connect(&m_songList, &MarkupListWidget::imageButtonClicked, this,
            &RoomPlaylist::AdvSonglistGraphicRightClick);
}

const QString &RoomPlaylist::room() const
{
    return m_context.state.Sys_Room;
}

void RoomPlaylist::send(const QString &code)
{
    m_context.channel.Kirim(code);
}

int RoomPlaylist::selectedIndex() const
{
    const int index = lvPlaylistnNew->currentIndex();
    if (index < 0)
        throw roomdeck::Failure(QStringLiteral("No playlist entry selected"));
    return index;
}

int RoomPlaylist::tagAt(int index) const
{
    if (index < 0 || index >= lvPlaylistnNew->count())
        throw roomdeck::Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lvPlaylistnNew->tag(index);
}

void RoomPlaylist::resetForStandby()
{
    m_context.state.onPlaylistSelect = 0;
    m_context.state.onPlaylistSelect1 = 0;
}

void RoomPlaylist::PlaylistView(int urutan)
{
    bool filled = false;
    {
        int rowCount = 0;
        // Also after a failure: the listing closed, the counter and the selection shown.
        const auto finish = qScopeGuard([&] {
            ADOplaylistnew.close();
            lblCountPlaylist->setText(QString::number(rowCount));
            lvPlaylistnNew->setCurrentIndex(0);
            lvPlaylistnNew->setCurrentIndex(urutan);
        });
        m_context.fmodule.Connected();
        ADOplaylistnew.call(calltext::ListPlayList(room()));
        const std::vector<Entry> entries = readListing();
        rowCount = int(entries.size());
        if (entries.empty()) {
            ADOplaylistnew.close();
            lblCountPlaylist->setText(QStringLiteral("0"));
            lvPlaylistnNew->clear();
            m_onTextPlay(m_context.state.onplay);
            return;
        }
        showListing(entries);
        filled = true;
    }
    if (filled)
        dropFailures([this] { m_onTextPlay(m_context.state.onplay); });
}

std::vector<RoomPlaylist::Entry> RoomPlaylist::readListing()
{
    std::vector<Entry> entries;
    while (ADOplaylistnew.next()) {
        entries.push_back(
            {listmarkup::playlistEntry(ADOplaylistnew.value(QStringLiteral("judul")).toString(),
                                       ADOplaylistnew.value(QStringLiteral("artis")).toString()),
             ADOplaylistnew.value(QStringLiteral("idplaylist")).toInt(),
             ADOplaylistnew.value(QStringLiteral("idlagu")).toInt(),
             ADOplaylistnew.value(QStringLiteral("ukey")).toString()});
    }
    return entries;
}

void RoomPlaylist::showListing(const std::vector<Entry> &entries)
{
    lvPlaylistnNew->beginUpdate();
    const auto endUpdate = qScopeGuard([this] { lvPlaylistnNew->endUpdate(); });
    lvPlaylistnNew->clear();
    for (const Entry &entry : entries)
        lvPlaylistnNew->addItem(entry.markup, entry.idplaylist, QString::number(entry.idlagu), entry.ukey);
}

void RoomPlaylist::addSong(int songId)
{
    const QString key = randomcode::playlistKey();
    m_context.fmodule.Connected();
    SpCall.close();
    SpCall.call(calltext::SavePlaylist(songId, room(), key));
    SpCall.close();
}

void RoomPlaylist::removeEntry(int idplaylist)
{
    m_context.fmodule.Connected();
    SpCall.close();
    SpCall.call(calltext::DeleteLaguPlaylist(idplaylist, room()));
    SpCall.close();
}

void RoomPlaylist::AdvSonglistGraphicRightClick(int itemindex)
{
    roomdeck::logFailures(m_context.log, QStringLiteral("Save Right "), [&] {
        PlayerState &state = m_context.state;
        m_songList.setCurrentIndex(itemindex);
        state.IdlaguSelect = m_songList.tag(itemindex);
        if (state.IdlaguSelect == 0)
            return;
        addSong(state.IdlaguSelect);
        PlaylistView(0);
        send(QStringLiteral("20#"));
    });
}

void RoomPlaylist::saveSelectedSong()
{
    dropFailures([this] {
        PlayerState &state = m_context.state;
        state.IdlaguSelect = m_songList.tag(m_songList.currentIndex());
        if (state.IdlaguSelect == 0)
            return;
        addSong(state.IdlaguSelect);
        send(QStringLiteral("20#"));
        pause(100);
        PlaylistView(0);
    });
}

void RoomPlaylist::deleteSelected()
{
    dropFailures([this] {
        const int index = selectedIndex();
        m_context.state.onPlaylistSelect = lvPlaylistnNew->tag(index);
        removeEntry(m_context.state.onPlaylistSelect);
        PlaylistView(index == 0 ? 0 : index - 1);
        send(QStringLiteral("21#"));
    });
}

void RoomPlaylist::moveSelectedUp()
{
    if (lvPlaylistnNew->count() == 0)
        return;
    swapWithNeighbour(-1);
}

void RoomPlaylist::moveSelectedDown()
{
    swapWithNeighbour(1);
}

void RoomPlaylist::swapWithNeighbour(int offset)
{
    dropFailures([&] {
        PlayerState &state = m_context.state;
        const int index = selectedIndex();
        state.onPlaylistSelect = lvPlaylistnNew->tag(index);
        state.onPlaylistSelect1 = tagAt(index + offset);
        m_context.fmodule.Connected();
        SpCall.close();
        SpCall.call(calltext::GantiUrutanPlaylist(state.onPlaylistSelect, state.onPlaylistSelect1, room()));
        SpCall.close();
        PlaylistView(index + offset);
        send(QStringLiteral("21#"));
    });
}

void RoomPlaylist::moveSelectedToTop()
{
    dropFailures([this] {
        // Positions are those before the move: the list is reloaded only at the end.
        const int count = lvPlaylistnNew->count();
        const int selected = lvPlaylistnNew->currentIndex();
        if (selected < 1)
            return;
        m_context.state.onPlaylistSelect = lvPlaylistnNew->tag(selected);
        // A search closes the connection behind it; these plain statements need it open.
        m_context.fmodule.Connected();
        const auto closeQueries = qScopeGuard([this] {
            ADOpriority.close();
            ADOupdatepriority.close();
        });
        ADOupdatepriority.exec(statement::demoteTopEntry(room()));
        ADOupdatepriority.close();
        ADOupdatepriority.exec(statement::moveEntryToTop(room(), lvPlaylistnNew->caption(selected)));
        // Every other entry gets 10 + its former position; the chosen one's position is
        // left out because it now holds 0.
        for (int position = 0; position < count; ++position) {
            ADOpriority.close();
            ADOpriority.exec(statement::selectWaitingEntry(room(), lvPlaylistnNew->caption(position)));
            if (ADOpriority.next()) {
                const QString ukey = ADOpriority.value(QStringLiteral("ukey")).toString();
                ADOupdatepriority.close();
                ADOupdatepriority.exec(statement::renumberEntry(position + 10, room(), ukey));
            }
        }
        PlaylistView(0);
        send(QStringLiteral("21#"));
    });
}

void RoomPlaylist::lvPlaylistnNewGraphicRightClick(int itemindex)
{
    // The player hears of the song before its entry leaves the playlist.
    roomdeck::logFailures(m_context.log, playTag, [&] {
        lvPlaylistnNew->setCurrentIndex(itemindex);
        const QString song = lvPlaylistnNew->hint(itemindex);
        const int idplaylist = lvPlaylistnNew->tag(itemindex);
        send(QStringLiteral("37#") + song);
        pause(100);
        removeEntry(idplaylist);
        PlaylistView(itemindex);
    });
}

void RoomPlaylist::playSelected()
{
    // Here the entry leaves the playlist first, then the player hears of the song.
    roomdeck::logFailures(m_context.log, playTag, [this] {
        const int index = selectedIndex();
        const QString song = lvPlaylistnNew->hint(index);
        const int idplaylist = lvPlaylistnNew->tag(index);
        removeEntry(idplaylist);
        pause(100);
        send(QStringLiteral("37#") + song);
        PlaylistView(0);
    });
}

void RoomPlaylist::lvPlaylistnNewItemClick(int itemindex)
{
    Q_UNUSED(itemindex);
    // "play" acts on the playlist from now on.
    m_context.state.pilihplay = 1;
}
