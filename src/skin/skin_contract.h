#pragma once

#include <QString>

// Everything the program knows of a skin's inside: the variables it writes and the
// commands it understands. Skins are written against these texts, so each one is kept
// exactly as skins spell it. Only Qt Core here: any folder may include it.
namespace skinpath {

// The player's answers: music and microphone volume, and the key.
inline constexpr QLatin1String MusicVolume("_root.isimusic.text");
inline constexpr QLatin1String MicVolume("_root.isimic.text");
inline constexpr QLatin1String Key("_root.isikey.text");
// The room's time left, "hh:mm:ss".
inline constexpr QLatin1String RoomDuration("_root.isitextdurasi.text");
// The operator call indicator: "1" once a call is stored, "2" when it ends.
inline constexpr QLatin1String CallIndicator("_root.anima_txt.text");
// Search by title or by artist: back to "0" on the standby reset.
inline constexpr QLatin1String TitleOrArtist("_root.nomer_judulartis.text");
// Vocal guide on ("1") or off ("0").
inline constexpr QLatin1String Vocal("_root.nomer_vocal.text");
// The category shown ("ALL" or a category's label), and "1" once one is picked.
inline constexpr QLatin1String CategoryLabel("_root.txt_kategori.text");
inline constexpr QLatin1String SongList("_root.nomer_songlist.text");

} // namespace skinpath

namespace skincommand {

// Panels of the window.
inline constexpr QLatin1String SongRequest("songrequest");
inline constexpr QLatin1String OrderMenu("emenu");
inline constexpr QLatin1String Logout("logout");
inline constexpr QLatin1String Category("category");

// The room playlist.
inline constexpr QLatin1String PlaylistDelete("delete");
inline constexpr QLatin1String PlaylistUp("up");
inline constexpr QLatin1String PlaylistDown("down");
inline constexpr QLatin1String PlaylistPriority("priority");
inline constexpr QLatin1String SaveToPlaylist("saveplaylist");

// Two letters, then the value in the same text ("VL70"): key, music volume, microphone.
inline constexpr QLatin1String KeyPrefix("KY");
inline constexpr QLatin1String MusicVolumePrefix("VL");
inline constexpr QLatin1String MicVolumePrefix("MC");

// Volume, microphone and key steps.
inline constexpr QLatin1String VolumeUp("volplus");
inline constexpr QLatin1String VolumeDown("volminus");
inline constexpr QLatin1String MicUp("volmicplus");
inline constexpr QLatin1String MicDown("volmicminus");
inline constexpr QLatin1String KeyUp("keyplus");
inline constexpr QLatin1String KeyDown("keyminus");

// Sound modes of the player.
inline constexpr QLatin1String ModeKaraoke("karaoke");
inline constexpr QLatin1String ModeStudio("studio");
inline constexpr QLatin1String ModeConcert("concert");
inline constexpr QLatin1String ModePro("pro");
inline constexpr QLatin1String ModeDance("dance");

// The operator: two kinds of call (the stored call carries 1 or 2).
inline constexpr QLatin1String Call("call");
inline constexpr QLatin1String CallSecondKind("callit");

// The song search: by title or singer, and the list shown.
inline constexpr QLatin1String SearchByTitle("tittle");
inline constexpr QLatin1String SearchBySinger("singer");
inline constexpr QLatin1String ListSongs("songlist");
inline constexpr QLatin1String ListPopular("popular");
inline constexpr QLatin1String ListTop("top");

// Playing.
inline constexpr QLatin1String Play("play");
inline constexpr QLatin1String Stop("stop");
inline constexpr QLatin1String Next("next");
inline constexpr QLatin1String Pause("pause");
inline constexpr QLatin1String Repeat("repeat");
inline constexpr QLatin1String Previous("previous");
inline constexpr QLatin1String VocalOn("vocalon");
inline constexpr QLatin1String VocalOff("vocaloff");

// The on-screen keyboard: each of these characters is a command of its own that types
// itself, and so are space and backspace; clear empties the search text.
inline constexpr QLatin1String KeyboardKeys("qwertyuiopasdfghjklzxcvbnm1234567890!@#%$&*().,-'^:;");
inline constexpr QLatin1String Space("space");
inline constexpr QLatin1String Backspace("backspace");
inline constexpr QLatin1String Clear("clear");

} // namespace skincommand
