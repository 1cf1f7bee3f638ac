// The skin's actions, each forwarded to the feature object that owns it.
#include "catalogue/room_playlist.h"
#include "catalogue/song_browser.h"
#include "guest/request_panel.h"
#include "ordering/order_panel.h"
#include "room/pairing.h"
#include "tfplayer.h"

// Every action here only forwards to the feature object that owns it. No state is kept or checked
// on this side, so a change of behaviour belongs in that object.
void Tfplayer::openSongRequest()
{
    requestPanel->open();
}

void Tfplayer::openOrderMenu()
{
    orderPanel->open();
}

void Tfplayer::playlistDelete()
{
    playlist->deleteSelected();
}

void Tfplayer::playlistUp()
{
    playlist->moveSelectedUp();
}

void Tfplayer::playlistDown()
{
    playlist->moveSelectedDown();
}

void Tfplayer::playlistPriority()
{
    playlist->moveSelectedToTop();
}

void Tfplayer::saveSelectedSong()
{
    playlist->saveSelectedSong();
}

void Tfplayer::playSelectedPlaylistEntry()
{
    playlist->playSelected();
}

void Tfplayer::showCategories()
{
    songBrowser->showCategories();
}

// The combo index passes through unchanged; what each value selects is for the song browser to
// decide.
void Tfplayer::searchBy(int cbtitsingIndex)
{
    songBrowser->searchBy(cbtitsingIndex);
}

void Tfplayer::setListMode(int cbModeIndex)
{
    songBrowser->setListMode(cbModeIndex);
}

void Tfplayer::clearSearchText()
{
    songBrowser->clearSearchText();
}

void Tfplayer::typeIntoSearch(const QString &text)
{
    songBrowser->typeIntoSearch(text);
}

void Tfplayer::backspaceSearch()
{
    songBrowser->backspaceSearch();
}

// Returns whatever the song browser reports for its current selection, unchanged.
int Tfplayer::selectedSongId()
{
    return songBrowser->selectedSongId();
}

void Tfplayer::logout()
{
    pairing->logout();
}
