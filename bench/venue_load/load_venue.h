#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

// The rooms the simulated tablets pair with, added to the venue's three databases beside
// its own: one per tablet, checked in, with a pairing code, an empty playlist and a bill.
class LoadVenue
{
public:
    struct Room
    {
        int id;       // room.id in the songs database, kamar.idkamar in the transactions one
        QString name; // "LOAD-001", ...
        QString code; // pairing code
    };

    LoadVenue(QSqlDatabase admin, QString songsDb, QString transactionsDb);

    // Rooms 1..count, made ready afresh (their playlists emptied). Throws std::runtime_error
    // with the server's text when the databases cannot be prepared.
    std::vector<Room> prepare(int count);

    // Menu items an order may hold.
    QStringList menuItems();
    // Songs a guest may add when nothing was found yet: ids of the catalogue.
    std::vector<int> someSongs(int count);
    qint64 songCount();

    // The orders a run stored: every code distinct, each stored once with `lines` lines.
    // Returns the problems found, one text each; none when all is well.
    QStringList checkOrders(const QStringList &codes, int lines);

private:
    void exec(const QString &statement);

    QSqlDatabase m_admin;
    QString m_songs;
    QString m_transactions;
};
