#pragma once

#include <QString>

// One song search as the guest set it up. Its numbers travel together, named, so that no
// two of them can be swapped on the way to a call text.
struct SearchRequest
{
    int page = 0;       // 0 the first page, anything else the rest
    int matchField = 0; // the `cbtitsing` index: 1 matches titles, anything else singers
    int category = 0;   // `pSiGol`, the song category picked (0 all)
    int genre = 0;      // `pSiKat`
    int listMode = 0;   // the `cbMode` index: 0 song list, 1 hits, 2 new, 3 popular, 4 HD
    QString keyword;    // the search text as typed
};
