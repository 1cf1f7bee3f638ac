#pragma once

#include "data/search_request.h"

#include <QString>
#include <qcoro/qcorotask.h>
#include <vector>

class DbChannel;

// The second chance of a search whose first page came back empty: CariPintar's close
// matches of the typed text. A songs database without the procedure is asked once; from
// then on the tablet does without.
class SecondChance
{
public:
    struct Match
    {
        QString judul;
        QString artis;
        int idlagu;
    };

    explicit SecondChance(DbChannel &songs);

    // Up to 15 close matches, best first; none when the database has no CariPintar.
    // Other failures are thrown, as for any search page.
    // The request's page and genre play no part.
    QCoro::Task<std::vector<Match>> ask(SearchRequest search);

    // Whether the songs database may still have CariPintar (true until it said it has not).
    bool available() const { return m_available; }

private:
    QCoro::Task<> read(QString call, std::vector<Match> *matches);

    DbChannel &m_songs;
    bool m_available = true;
};
