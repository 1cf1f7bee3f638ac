// The skin's actions, each forwarded to the feature object that owns it.
#include "catalogue/song_browser.h"
#include "log/failure.h"
#include "ordering/order_panel.h"
#include "tfplayer.h"
#include "widgets/markup_list_widget.h"

#include <QComboBox>
#include <QLineEdit>

void Tfplayer::openSongRequest()
{
    Panel_Request->show();
    Panel_Request->raise();
}

void Tfplayer::openOrderMenu()
{
    orderPanel->open();
}

void Tfplayer::playlistDelete() {}

void Tfplayer::playlistUp() {}

void Tfplayer::playlistDown() {}

void Tfplayer::playlistPriority() {}

void Tfplayer::saveSelectedSong() {}

void Tfplayer::playSelectedPlaylistEntry() {}

void Tfplayer::showCategories()
{
    songBrowser->lvkategori->show();
    songBrowser->lvkategori->raise();
}

void Tfplayer::searchBy(int cbtitsingIndex)
{
    songBrowser->cbtitsing->setCurrentIndex(cbtitsingIndex);
}

void Tfplayer::setListMode(int cbModeIndex)
{
    songBrowser->setListMode(cbModeIndex);
}

void Tfplayer::clearSearchText()
{
    songBrowser->edtcari->clear();
}

void Tfplayer::typeIntoSearch(const QString &text)
{
    songBrowser->edtcari->setText(songBrowser->edtcari->text() + text);
}

void Tfplayer::backspaceSearch()
{
    QString text = songBrowser->edtcari->text();
    text.chop(1);
    songBrowser->edtcari->setText(text);
}

int Tfplayer::selectedSongId()
{
    const int index = songBrowser->AdvSonglist->currentIndex();
    if (index < 0)
        throw roomdeck::Failure(QStringLiteral("No song selected"));
    return songBrowser->AdvSonglist->tag(index);
}

void Tfplayer::logout() {}
