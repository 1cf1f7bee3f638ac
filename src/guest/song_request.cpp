/*
 * A request counts when any title is non-blank after trimming.
 */
#include "song_request.h"

bool SongRequest::hasTitle() const
{
    for (const QString &title : judul)
        if (!title.trimmed().isEmpty())
            return true;
    return false;
}
