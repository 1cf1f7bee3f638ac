/*
 * Writes the benchmark's own rooms into the venue's databases and reads back what a run needs.
 * prepare builds rows for the songs room table, authentification.remote and the transactions kamar
 * table, sends each table as one multi-row REPLACE, and empties those rooms' playlists. exec stops
 * at the first failing statement by throwing. The readers give an empty list or -1 when their
 * query fails. checkOrders compares the codes a run handed out with the stored order headers and
 * lines.
 */
#include "load_venue.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace {

// Room n gets id FirstRoomId + n, so LOAD-001 has id 50001.
constexpr int FirstRoomId = 50000;

} // namespace

LoadVenue::LoadVenue(QSqlDatabase admin, QString songsDb, QString transactionsDb)
    : m_admin(std::move(admin)), m_songs(std::move(songsDb)), m_transactions(std::move(transactionsDb))
{}

void LoadVenue::exec(const QString &statement)
{
    QSqlQuery query(m_admin);
    // A failed statement aborts preparation with the server's error text and the statement's first
    // 120 characters.
    if (!query.exec(statement))
        throw std::runtime_error(
            ("cannot prepare the load venue: " + query.lastError().text() + " in " + statement.left(120))
                .toStdString());
}

std::vector<LoadVenue::Room> LoadVenue::prepare(int count)
{
    std::vector<Room> rooms;
    QStringList roomRows, remoteRows, kamarRows, names;
    for (int number = 1; number <= count; ++number) {
        // For number 7 this gives id 50007, name LOAD-007 and code L00007.
        const Room room{FirstRoomId + number, QStringLiteral("LOAD-%1").arg(number, 3, 10, QLatin1Char('0')),
                        QStringLiteral("L%1").arg(number, 5, 10, QLatin1Char('0'))};
        rooms.push_back(room);
        names << QStringLiteral("'%1'").arg(room.name);
        roomRows << QStringLiteral("(%1, '%2', 1, 1, NOW(), 120, 'LOAD')").arg(room.id).arg(room.name);
        // Each room gets its own port, 40000 + number, an empty channel and the local address.
        remoteRows << QStringLiteral("('%1', %2, %3, '', '127.0.0.1')")
                          .arg(room.code)
                          .arg(room.id)
                          .arg(40000 + number);
        kamarRows << QStringLiteral("(%1, '%2', 'BILL-%2', 1, 1)").arg(room.id).arg(room.name);
    }
    // REPLACE overwrites any row already present under the same key, so an earlier run's rows are
    // replaced rather than rejected.
    exec(QStringLiteral("REPLACE INTO %1.room (id, namaroom, status, players, jam, durasi, `user`) VALUES ")
             .arg(m_songs) +
         roomRows.join(QLatin1Char(',')));
    // Playlists are matched by room name, so only the LOAD rooms lose their entries.
    exec(QStringLiteral("DELETE FROM %1.playlist WHERE namaroom IN (%2)")
             .arg(m_songs, names.join(QLatin1Char(','))));
    exec(QStringLiteral(
             "REPLACE INTO authentification.remote (kode, idroom, port, channel, ip_address) VALUES ") +
         remoteRows.join(QLatin1Char(',')));
    exec(QStringLiteral("REPLACE INTO %1.kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES ")
             .arg(m_transactions) +
         kamarRows.join(QLatin1Char(',')));
    return rooms;
}

QStringList LoadVenue::menuItems()
{
    QStringList items;
    QSqlQuery query(m_admin);
    if (query.exec(QStringLiteral("SELECT idmenu FROM %1.menu WHERE tersedia = 1 ORDER BY idmenu")
                       .arg(m_transactions)))
        while (query.next())
            items << query.value(0).toString();
    return items;
}

std::vector<int> LoadVenue::someSongs(int count)
{
    std::vector<int> songs;
    QSqlQuery query(m_admin);
    if (query.exec(
            QStringLiteral("SELECT idlagu FROM %1.lagu ORDER BY idlagu LIMIT %2").arg(m_songs).arg(count)))
        while (query.next())
            songs.push_back(query.value(0).toInt());
    return songs;
}

qint64 LoadVenue::songCount()
{
    QSqlQuery query(m_admin);
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM %1.lagu").arg(m_songs)) && query.next())
        return query.value(0).toLongLong();
    return -1;
}

QStringList LoadVenue::checkOrders(const QStringList &codes, int lines)
{
    QStringList problems;
    // Duplicates are counted before the empty check, so an empty list returns no problems and runs
    // no query.
    const QSet<QString> distinct(codes.begin(), codes.end());
    if (distinct.size() != codes.size())
        problems
            << QStringLiteral("%1 order codes given out more than once").arg(codes.size() - distinct.size());
    // With no codes the IN list below would be empty, which is not valid SQL.
    if (codes.isEmpty())
        return problems;
    QStringList quoted;
    for (const QString &code : distinct)
        quoted << QStringLiteral("'%1'").arg(code);
    QSqlQuery query(m_admin);
    // Returns one row per stored code: its distinct header ids, and its line count through the
    // left join. A header without lines still gives a row, with a count of 0.
    const QString check =
        QStringLiteral("SELECT h.co, COUNT(DISTINCT h.id), COUNT(r.id) FROM %1.torder_room h "
                       "LEFT JOIN %1.torderroom_rinci r ON r.co = h.co WHERE h.co IN (%2) "
                       "GROUP BY h.co")
            .arg(m_transactions, quoted.join(QLatin1Char(',')));
    if (!query.exec(check))
        return problems << QStringLiteral("orders not checked: ") + query.lastError().text();
    int found = 0;
    while (query.next()) {
        ++found;
        if (query.value(1).toInt() != 1 || query.value(2).toInt() != lines)
            problems << QStringLiteral("order %1: %2 headers, %3 lines")
                            .arg(query.value(0).toString())
                            .arg(query.value(1).toInt())
                            .arg(query.value(2).toInt());
    }
    // Codes absent from the result have no header at all. For example, 10 distinct codes and 8
    // rows report 2 orders not stored.
    if (found != distinct.size())
        problems
            << QStringLiteral("%1 orders confirmed to a guest are not stored").arg(distinct.size() - found);
    return problems;
}
