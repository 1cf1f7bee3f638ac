#pragma once

#include "data/db_connection.h"
#include "song_queue.h"

#include <QString>

// The room's playlist in the songs database: the first entry in playing order is the
// next song, and it leaves the playlist as it starts, as a real player does.
class DbSongQueue : public SongQueue
{
public:
    struct Options
    {
        QString host = QStringLiteral("127.0.0.1");
        int port = 3306;
        QString user;
        QString password;
        QString database;
        QString room;
    };

    explicit DbSongQueue(const Options &options);
    std::optional<int> takeNext() override;

private:
    QString m_room;
    DbConnection m_connection;
};
