/*
 * Reads a room's next song from the songs database through stored procedures, making sure the
 * connection is open before each take.
 */
#include "db_song_queue.h"

#include "data/db_error.h"
#include "data/db_query.h"
#include "data/sql_text.h"

DbSongQueue::DbSongQueue(const Options &options)
    : m_room(options.room),
      m_connection(
          QStringLiteral("player-sim"),
          [options] {
              return QStringLiteral("Server=%1:%2;Database=%3;User=%4;Password=%5;Option=3;")
                  .arg(options.host)
                  .arg(options.port)
                  .arg(options.database, options.user, options.password);
          },
          true)
{}

std::optional<int> DbSongQueue::takeNext()
{
    m_connection.ensureOpen();
    DbQuery query(m_connection);
    query.call(QStringLiteral("ListPlayList(%1);").arg(sqltext::quoted(m_room)));
    // An empty playlist yields no song.
    if (!query.next())
        return std::nullopt;
    const int song = query.value(QStringLiteral("idlagu")).toInt();
    const qint64 entry = query.value(QStringLiteral("idplaylist")).toLongLong();
    // The first result is closed before the same query object runs the delete, which removes the
    // entry just read by its idplaylist.
    query.close();
    query.call(
        QStringLiteral("DeleteLaguPlaylist(%1,%2);").arg(sqltext::number(entry), sqltext::quoted(m_room)));
    return song;
}
