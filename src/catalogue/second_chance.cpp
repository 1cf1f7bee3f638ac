/*
 * Asks the songs database's CariPintar procedure for close matches of a search and turns its rows
 * into matches. A failure numbered as a missing procedure switches the object off for good, after
 * which ask returns an empty list without calling the database; any other failure reaches the
 * caller.
 */
#include "second_chance.h"

#include "data/call_texts.h"
#include "data/db_channel.h"
#include "data/db_error.h"

namespace {

// ER_SP_DOES_NOT_EXIST: the venue's songs database has no such procedure.
const QString NoSuchProcedure = QStringLiteral("1305");

} // namespace

SecondChance::SecondChance(DbChannel &songs) : m_songs(songs) {}

QCoro::Task<std::vector<SecondChance::Match>> SecondChance::ask(SearchRequest search)
{
    std::vector<Match> matches;
    if (!m_available)
        co_return matches;
    const QString call = calltext::CariPintar(search);
    try {
        co_await read(call, &matches);
    } catch (const DbError &e) {
        if (e.errorNumber() != NoSuchProcedure)
            throw;
        m_available = false;
        // Rows appended before the failure are dropped, so that case always ends with an empty
        // list.
        matches.clear();
    }
    co_return matches;
}

QCoro::Task<> SecondChance::read(QString call, std::vector<Match> *matches)
{
    // Like every search page, it leaves the songs connection closed.
    DbResult rows = co_await m_songs.callThenClose(std::move(call));
    while (rows.next())
        matches->push_back({rows.value(QStringLiteral("judul")).toString(),
                            rows.value(QStringLiteral("artis")).toString(),
                            rows.value(QStringLiteral("idlagu")).toInt()});
}
