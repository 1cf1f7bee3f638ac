/*
 * Builds the text of the database calls the program sends: stored-procedure calls in calltext and
 * plain SQL statements in statement. Each function only concatenates. Every text value goes
 * through quoted and every number through number from sqltext, so the argument order written here
 * must match each procedure's parameter order. The three name lists group the procedures by the
 * database their names point to.
 */
#include "call_texts.h"

#include "sql_text.h"

using sqltext::number;
using sqltext::quoted;

namespace calltext {

QString CariJudulArtis(int kind, int category, int genre, int mode, const QString &titlePattern,
                       const QString &singerPattern, int skip, int count)
{
    // Eight arguments in the procedure's order. For example, kind 2, category 0, genre 0, mode 0,
    // title pattern ABC, empty singer pattern, skip 0 and count 15 give CariJudulArtis(2,0,0,0,ABC
    // quoted,empty quoted,0,15);
    return QStringLiteral("CariJudulArtis(") + number(kind) + QLatin1Char(',') + number(category) +
           QLatin1Char(',') + number(genre) + QLatin1Char(',') + number(mode) + QLatin1Char(',') +
           quoted(titlePattern) + QLatin1Char(',') + quoted(singerPattern) + QLatin1Char(',') + number(skip) +
           QLatin1Char(',') + number(count) + QStringLiteral(");");
}

QString CariPintar(const SearchRequest &search)
{
    // Takes the typed keyword as it stands, not as a pattern. It passes no genre, page or row
    // count, and matchField goes as a number.
    return QStringLiteral("CariPintar(") + quoted(search.keyword) + QLatin1Char(',') +
           number(search.matchField) + QLatin1Char(',') + number(search.category) + QLatin1Char(',') +
           number(search.listMode) + QStringLiteral(");");
}

QString ListPlayList(const QString &room)
{
    return QStringLiteral("ListPlayList(") + quoted(room) + QStringLiteral(");");
}

QString SavePlaylist(qint64 songId, const QString &room, const QString &entryKey)
{
    return QStringLiteral("SavePlaylist(") + number(songId) + QLatin1Char(',') + quoted(room) +
           QLatin1Char(',') + quoted(entryKey) + QStringLiteral(");");
}

QString DeleteLaguPlaylist(qint64 entryId, const QString &room)
{
    return QStringLiteral("DeleteLaguPlaylist(") + number(entryId) + QLatin1Char(',') + quoted(room) +
           QStringLiteral(");");
}

QString GantiUrutanPlaylist(qint64 entryId, qint64 otherEntryId, const QString &room)
{
    return QStringLiteral("GantiUrutanPlaylist(") + number(entryId) + QLatin1Char(',') +
           number(otherEntryId) + QLatin1Char(',') + quoted(room) + QStringLiteral(");");
}

QString SelectLaguView(qint64 songId)
{
    // This call, like CekRoom_id, ends without a semicolon.
    return QStringLiteral("SelectLaguView(") + number(songId) + QLatin1Char(')');
}

QString ViewKategori()
{
    // Called with no argument list at all, as is ViewCategoryMenu.
    return QStringLiteral("ViewKategori;");
}

QString CekRoom_id(qint64 roomId)
{
    return QStringLiteral("CekRoom_id(") + number(roomId) + QLatin1Char(')');
}

QString remote_room(const QString &pairingCode)
{
    return QStringLiteral("remote_room(") + quoted(pairingCode) + QStringLiteral(");");
}

QString ViewCategoryMenu()
{
    return QStringLiteral("ViewCategoryMenu;");
}

QString ViewItemMenu(qint64 categoryId)
{
    return QStringLiteral("ViewItemMenu(") + number(categoryId) + QStringLiteral(");");
}

QString Caller(const QString &room, int kind)
{
    return QStringLiteral("Caller(") + quoted(room) + QLatin1Char(',') + number(kind) + QStringLiteral(");");
}

QString SaveSongRequest(const QString &room, const QString &nama, const QString &email, const QString &telp,
                        const QStringList &titles, const QStringList &artists)
{
    // Always fourteen values: room, name, email and phone, then five title-artist pairs.
    // QStringList::value gives an empty string past the end, so two titles leave three empty
    // pairs, and a sixth title is dropped.
    QStringList values{quoted(room), quoted(nama), quoted(email), quoted(telp)};
    for (int i = 0; i < 5; ++i)
        values << quoted(titles.value(i)) << quoted(artists.value(i));
    return QStringLiteral("SaveSongRequest(") + values.join(QLatin1Char(',')) + QStringLiteral(");");
}

const QStringList &songsProcedures()
{
    // Built once on first use and returned by reference to that one list.
    static const QStringList names{
        QStringLiteral("CariJudulArtis"),      QStringLiteral("ListPlayList"),
        QStringLiteral("SavePlaylist"),        QStringLiteral("DeleteLaguPlaylist"),
        QStringLiteral("GantiUrutanPlaylist"), QStringLiteral("SelectLaguView"),
        QStringLiteral("ViewKategori"),        QStringLiteral("CekRoom_id"),
    };
    return names;
}

const QStringList &authentificationProcedures()
{
    static const QStringList names{QStringLiteral("remote_room")};
    return names;
}

const QStringList &transactionsProcedures()
{
    static const QStringList names{QStringLiteral("ViewCategoryMenu"), QStringLiteral("ViewItemMenu"),
                                   QStringLiteral("Caller"), QStringLiteral("SaveSongRequest")};
    return names;
}

} // namespace calltext

namespace statement {

QString demoteTopEntry(const QString &room)
{
    // Moves whatever entry of the room sits at idplaylist 0 to 1000. If moveEntryToTop runs next,
    // only the chosen entry then holds 0.
    return QStringLiteral("UPDATE playlist SET idplaylist=1000 WHERE  namaroom=") + quoted(room) +
           QStringLiteral(" and idplaylist=0;");
}

QString moveEntryToTop(const QString &room, const QString &entryKey)
{
    return QStringLiteral("UPDATE playlist SET idplaylist=0 WHERE  namaroom=") + quoted(room) +
           QStringLiteral(" and ukey=") + quoted(entryKey) + QLatin1Char(';');
}

QString selectWaitingEntry(const QString &room, const QString &entryKey)
{
    // Gives the entry's ukey only while it is not at idplaylist 0. An entry at the top, or one not
    // in the room, gives no row.
    return QStringLiteral("select  ukey from playlist  WHERE  namaroom=") + quoted(room) +
           QStringLiteral(" and ukey=") + quoted(entryKey) +
           QStringLiteral(" and not(idplaylist=0) order by idplaylist asc;");
}

QString renumberEntry(qint64 position, const QString &room, const QString &entryKey)
{
    // Sets one entry's idplaylist outright; the room's other entries are not shifted.
    return QStringLiteral("UPDATE playlist SET idplaylist=") + number(position) +
           QStringLiteral(" WHERE  namaroom=") + quoted(room) + QStringLiteral(" and ukey=") +
           quoted(entryKey) + QLatin1Char(';');
}

QString checkedInRoom(const QString &room)
{
    // Finds the room only when it is sold and checked in (jual=1 and statuschekin=1); otherwise no
    // row comes back.
    return QStringLiteral("select idkamar, namakamar, orderid from kamar where jual=1 and statuschekin=1 and "
                          "namakamar = ") +
           quoted(room);
}

QString highestOrderSequence(const QString &codePattern)
{
    // Takes the largest last four characters of the matching order codes. RIGHT yields text, so
    // MAX ranks them as strings, which orders fixed-width digits correctly. MAX over no matching
    // rows gives NULL.
    return QStringLiteral(" SELECT MAX(RIGHT(co, 4)) AS id  FROM  torder_room  WHERE  (co LIKE ") +
           quoted(codePattern) + QLatin1Char(')');
}

QString insertOrderHeader(const QString &orderCode, qint64 idkamar, const QString &jamorder,
                          const QString &catatan)
{
    // New headers always get status 1; jamorder and catatan go as quoted text.
    return QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES (") +
           quoted(orderCode) + QStringLiteral(", ") + number(idkamar) + QLatin1Char(',') + quoted(jamorder) +
           QStringLiteral(", ") + quoted(catatan) + QStringLiteral(", 1)");
}

QString insertOrderLine(const QString &orderCode, const QString &idmenu, qint64 qty, const QString &orderid,
                        const QString &catatan)
{
    // idmenu and orderid are passed as quoted text; only qty goes as a number.
    return QStringLiteral("INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) VALUES  (") +
           quoted(orderCode) + QStringLiteral(", ") + quoted(idmenu) + QStringLiteral(", ") + number(qty) +
           QLatin1Char(',') + quoted(orderid) + QLatin1Char(',') + quoted(catatan) + QStringLiteral(");");
}

QString storedOrderHeader(const QString &orderCode, qint64 idkamar, const QString &jamorder)
{
    // Matches the header by code, room and order time together, to find whether it was stored.
    return QStringLiteral("SELECT co FROM torder_room WHERE co = ") + quoted(orderCode) +
           QStringLiteral(" AND idroom = ") + number(idkamar) + QStringLiteral(" AND jamorder = ") +
           quoted(jamorder);
}

} // namespace statement
