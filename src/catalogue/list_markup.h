#pragma once

#include <QString>

// The display texts of the song list and the room playlist, in the list markup the
// list widgets render.
namespace listmarkup {

// `text` shortened to at most `n` characters: a longer text keeps its first n - 1
// characters followed by the ellipsis character U+2026.
QString CutWithEllipsis(const QString &text, int n);

// A search result: title, then the artist in a column 350 pixels from the left; each
// cut to 30 characters.
QString songEntry(const QString &judul, const QString &artis);

// A room playlist entry: title " - " artist, each cut to 15 characters.
QString playlistEntry(const QString &judul, const QString &artis);

} // namespace listmarkup
