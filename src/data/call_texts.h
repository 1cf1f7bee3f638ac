#pragma once

#include "search_request.h"

#include <QString>
#include <QStringList>

// Every text the tablet sends to its databases, in one place. Stored-procedure call
// texts are run as "CALL " + text; statements run as they stand. The texts are
// byte-exact, blanks and semicolons included, because the servers' logs and the
// venue's tools have always seen them this way.
namespace calltext {

// songs database
QString CariJudulArtis(int kind, int category, int genre, int mode, const QString &titlePattern,
                       const QString &singerPattern, int skip, int count);
QString ListPlayList(const QString &room);
QString SavePlaylist(qint64 songId, const QString &room, const QString &entryKey);
QString DeleteLaguPlaylist(qint64 entryId, const QString &room);
QString GantiUrutanPlaylist(qint64 entryId, qint64 otherEntryId, const QString &room);
QString SelectLaguView(qint64 songId);
QString ViewKategori();
QString CekRoom_id(qint64 roomId);
// The second chance of a search whose first page came back empty: the typed text as it
// stands (the procedure folds it), `TiSing` 1 for titles, the category and the list mode.
QString CariPintar(const SearchRequest &search);

// authentification database
QString remote_room(const QString &pairingCode);

// transactions database
QString ViewCategoryMenu();
QString ViewItemMenu(qint64 categoryId);
QString Caller(const QString &room, int kind);
// A guest's song request: `titles` and `artists` hold the five rows of the form.
QString SaveSongRequest(const QString &room, const QString &nama, const QString &email, const QString &telp,
                        const QStringList &titles, const QStringList &artists);

// The stored procedures above, per database, for a check of a venue's setup.
// CariPintar is not among them: a songs database may go without it.
const QStringList &songsProcedures();
const QStringList &authentificationProcedures();
const QStringList &transactionsProcedures();

} // namespace calltext

namespace statement {

// Room playlist renumbering (songs database).
QString demoteTopEntry(const QString &room);
QString moveEntryToTop(const QString &room, const QString &entryKey);
QString selectWaitingEntry(const QString &room, const QString &entryKey);
QString renumberEntry(qint64 number, const QString &room, const QString &entryKey);

// Order submission (transactions database).
QString checkedInRoom(const QString &room);
QString highestOrderSequence(const QString &codePattern);
QString insertOrderHeader(const QString &orderCode, qint64 idkamar, const QString &jamorder,
                          const QString &catatan);
QString insertOrderLine(const QString &orderCode, const QString &idmenu, qint64 qty, const QString &orderid,
                        const QString &catatan);
// Whether a header written by this tablet is stored: its code, room and time together,
// since another tablet may have taken the same code after ours was rolled back.
QString storedOrderHeader(const QString &orderCode, qint64 idkamar, const QString &jamorder);

} // namespace statement
