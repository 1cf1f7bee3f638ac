#pragma once

#include <QString>

// One guest's wish list: who asks and up to five songs the venue does not have yet.
struct SongRequest
{
    static constexpr int Songs = 5;

    QString room;
    QString nama;
    QString email;
    QString telp;
    QString judul[Songs];
    QString artis[Songs];

    // A request names at least one title; artists alone say too little.
    bool hasTitle() const;
};
