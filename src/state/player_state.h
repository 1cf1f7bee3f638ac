#pragma once

#include "link_flag.h"

#include <QString>
#include <QTime>

// The state that several features of the player window share. The window owns the one
// instance and hands it by reference to the feature objects that need it; the monitor
// band displays it. Each field keeps the name it has always had.
struct PlayerState
{
    // Selection index of "NOT ACTIVE" (0) / "ACTIVE" (1); -1 when nothing is selected.
    enum Activity {
        NoSelection = -1,
        NotActive = 0,
        Active = 1,
    };

    // The room the tablet is paired with.
    qint32 Sys_idroom = 0;
    QString Sys_Room;
    qint32 Sys_Port = 0;
    QString Sys_Channel;
    QString SYS_IP;
    int Sys_Players = NotActive;
    int Sys_Status = NotActive;
    QString Sys_User;
    QTime Sys_Jam;
    qint32 Sys_Durasi = 0;

    // Link to the room's player: 1 while it is taken to work, 0 after it failed.
    LinkFlag perintahSucces = 0;
    // Step counter of the preparation cycle.
    qint32 preparationTimer = 0;
    // The player's condition as last reported.
    QString kondisi = QStringLiteral("0");
    // Music volume as last reported or set.
    qint32 VolPlayer = 0;

    // Which list the skin's "play" acts on: 0 the song list, 1 the playlist.
    qint32 pilihplay = 0;
    // Song id of the song-list entry that "play" or "saveplaylist" acts on.
    qint32 IdlaguSelect = 0;
    // Song now playing (0: nothing), paused flag, position refresh wanted.
    qint32 onplay = 0;
    bool bpause = false;
    qint32 bacaDurasiwmp = 0;

    // Song browser choices and the playlist entries being moved.
    qint32 pSiGol = 0;
    qint32 pSiKat = 0;
    qint32 onPlaylistSelect = 0;
    qint32 onPlaylistSelect1 = 0;

    // Operator call state and its tick count.
    qint32 iwaiters = 0;
    qint32 hitwiater = 0;
};
