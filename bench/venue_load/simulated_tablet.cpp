/*
 * Drives one windowless tablet against the venue database. pair runs the pairing sequence, and
 * start then launches each scheduled action without waiting, so actions overlap. The coroutine
 * actions go through measured, which times them from the touch and reports a latency or a failure.
 * m_running counts the actions in flight. The operator call instead goes through the worker thread
 * and is closed by its signals. Searches fill m_found, which later playlist additions draw from,
 * and each playlist read replaces the entry ids that removals and swaps pick from. stop closes the
 * scope and the channels, and join waits for their threads.
 */
#include "simulated_tablet.h"

#include "catalogue/search_call.h"
#include "data/call_texts.h"
#include "data/db_error.h"
#include "data/random_code.h"
#include "data/tfmodule.h"
#include "log/failure.h"
#include "table/order_basket.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TypedSearch
{
    const char *text;
    int TiSing; // 1 title, 0 artist
    int category;
    int mode;
};

// What guests type on the demo catalogue: words its titles and artists hold, now and then
// a category or a list mode, and some texts the search itself does not find (words in
// another order, initials, a typing slip), which ask the second chance.
const TypedSearch typedSearches[] = {
    {"CINTA", 1, 0, 0},
    {"LOVE", 1, 0, 0},
    {"CINTA DI", 1, 0, 0},
    {"LOVE ME", 1, 0, 0},
    {"SURAT KASIHKU", 1, 0, 0},
    {"RINDU", 1, 1, 1},
    {"RINDU SENJA DI", 1, 0, 0},
    {"S", 1, 0, 0},
    {"HATI", 1, 0, 3},
    {"DEWI", 0, 0, 0},
    {"PADUAN SUARA", 0, 0, 0},
    {"EMMA", 0, 2, 4},
    {"AGUS", 0, 0, 0},
    {"BLUE", 1, 0, 0},
    {"MALAM", 1, 1, 0},
    {"HOLD LIGHTS ANGEL", 1, 0, 0},
    {"BNL", 1, 0, 0},
    {"LIGTHS BLUE", 1, 0, 0},
};

// The search asks for its rest this long after the first page (the search delay's second
// and sixth tick, 700 ms apart).
constexpr int RestPageAfterMs = 4 * 700;

} // namespace

// m_scope is declared before the channels, so it exists when they are built with it.
// m_secondChance is built on m_songs, which is declared ahead of it, so member order here matters.
SimulatedTablet::SimulatedTablet(Shared &shared, LoadVenue::Room room, std::uint64_t seed)
    : m_shared(shared), m_room(std::move(room)), m_rng(seed),
      m_songs(shared.fmodule.AdoConn, m_scope, "songs-db"),
      m_authen(shared.fmodule.AdoAuthen, m_scope, "authen-db"),
      m_transactions(shared.fmodule.ADOTransaksi, m_scope, "transaksi-db"),
      m_worker(shared.fmodule, shared.log), m_secondChance(m_songs), m_submitter(shared.fmodule)
{
    // The worker's signals carry no call identity; operatorCallEnded pairs each end with the
    // oldest waiting operator call.
    connect(&m_worker, &ThreadDataCari::commandDone, this, [this] { operatorCallEnded(true); });
    connect(&m_worker, &ThreadDataCari::commandFailed, this, [this] { operatorCallEnded(false); });
}

SimulatedTablet::~SimulatedTablet()
{
    // The destructor only stops; waiting for the threads is left to join.
    stop();
}

void SimulatedTablet::stop()
{
    // Closing the scope first ends pending waits, such as the search's pause, with ScopeClosed;
    // measured and search swallow it without reporting anything.
    m_scope.close();
    m_songs.stop();
    m_authen.stop();
    m_transactions.stop();
    m_worker.requestStop();
}

bool SimulatedTablet::join(Clock::time_point deadline)
{
    // left is evaluated only after the three channel joins, so the worker gets whatever time
    // remains, clamped at 0 ms rather than negative.
    const auto left = [&] {
        return int(std::max<qint64>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    // The && short-circuits: once one channel misses the deadline, the rest are not waited for and
    // join returns false.
    return m_songs.join(deadline) && m_authen.join(deadline) && m_transactions.join(deadline) &&
           m_worker.waitStopped(left());
}

QCoro::Task<> SimulatedTablet::pair()
{
    const auto started = Clock::now();
    return measured(Step::Pairing, started, pairingSteps());
}

QCoro::Task<> SimulatedTablet::pairingSteps()
{
    // If the pairing code has no row, a Failure ends pairing, and measured reports it under
    // Pairing.
    DbResult found = co_await m_authen.call(calltext::remote_room(m_room.code));
    if (!found.next())
        throw roomdeck::Failure(QStringLiteral("pairing code not found"));
    co_await m_songs.call(calltext::CekRoom_id(m_room.id));
    // The category read is handed to the worker and not awaited, so it is not part of the pairing
    // latency.
    m_worker.ExecSQLC(calltext::ViewKategori(), 3);
    co_await m_transactions.call(calltext::ViewCategoryMenu());
    co_await showPlaylist();
}

void SimulatedTablet::start(nightmix::Action action)
{
    // Each action's latency starts here, at the simulated touch, not when its first statement
    // runs.
    const auto now = Clock::now();
    switch (action) {
    case nightmix::Action::Search:
        search();
        break;
    case nightmix::Action::StatusRead:
        measured(Step::StatusRead, now, statusRead());
        break;
    case nightmix::Action::PlaylistChange:
        measured(Step::PlaylistChange, now, playlistChange());
        break;
    case nightmix::Action::Order:
        measured(Step::Order, now, order());
        break;
    case nightmix::Action::OperatorCall:
        callOperator();
        break;
    }
}

QCoro::Task<> SimulatedTablet::measured(Step step, Clock::time_point started, QCoro::Task<> steps)
{
    // Every path through the catches lowers m_running again; failures are recorded rather than
    // rethrown, and a stopped action reports neither latency nor failure.
    ++m_running;
    try {
        co_await std::move(steps);
        m_shared.report.addLatency(step, millisecondsSince(started));
    } catch (const roomdeck::Failure &failure) {
        m_shared.report.addFailure(step, failure.message());
    } catch (const std::exception &failure) {
        m_shared.report.addFailure(step, QString::fromStdString(failure.what()));
    } catch (const roomdeck::ScopeClosed &) {
    }
    --m_running;
}

QCoro::Task<> SimulatedTablet::search()
{
    // The typed text, field, category and mode are picked together at random from the list above.
    const TypedSearch typed = typedSearches[m_rng() % std::size(typedSearches)];
    const QString keyword = QString::fromUtf8(typed.text);
    const auto asked = Clock::now();
    QCoro::Task<> first = searchPage(0, keyword, typed.TiSing, typed.category, typed.mode);
    co_await measured(Step::SearchFirstPage, asked, std::move(first));
    // If the first page took 900 ms, the pause is 1900 ms, so the rest is asked 2800 ms after the
    // touch; if the page took longer than that, the rest is asked at once. The pause counts as
    // running but belongs to no step's latency.
    const int waited = int(millisecondsSince(asked));
    ++m_running;
    try {
        if (waited < RestPageAfterMs)
            co_await m_scope.sleep(RestPageAfterMs - waited);
    } catch (const roomdeck::ScopeClosed &) {
        // Stopped during the pause, the rest page is never asked for.
        --m_running;
        co_return;
    }
    --m_running;
    const auto restAsked = Clock::now();
    QCoro::Task<> rest = searchPage(1, keyword, typed.TiSing, typed.category, typed.mode);
    // The rest page's latency runs from restAsked, so it excludes the first page and the pause.
    co_await measured(Step::SearchRest, restAsked, std::move(rest));
}

// One page as the search reads it: the call, every row, the connection closed again
// (also after a failure); an empty first page asks the second chance.
QCoro::Task<> SimulatedTablet::searchPage(int MYlimit, QString keyword, int TiSing, int category, int mode)
{
    SearchRequest search;
    search.page = MYlimit;
    search.matchField = TiSing;
    search.category = category;
    search.listMode = mode;
    search.keyword = keyword;
    const QString call = searchcall::callText(search);
    DbResult page = co_await m_songs.callThenClose(call);
    std::vector<int> found;
    while (page.next())
        found.push_back(page.value(QStringLiteral("idlagu")).toInt());
    // Only an empty first page asks the second chance; an empty rest page adds nothing.
    if (MYlimit == 0 && found.empty()) {
        const std::vector<SecondChance::Match> matches = co_await m_secondChance.ask(std::move(search));
        for (const SecondChance::Match &match : matches)
            found.push_back(match.idlagu);
    }
    // An empty result keeps the previous list, so additions still draw from the last search that
    // found something.
    if (!found.empty())
        m_found = std::move(found);
}

QCoro::Task<> SimulatedTablet::statusRead()
{
    DbResult room = co_await m_songs.call(calltext::CekRoom_id(m_room.id));
    if (!room.next())
        throw roomdeck::Failure(QStringLiteral("room not found"));
}

// What the guest does to the playlist: mostly adds a song found, sometimes removes one or
// swaps two; the playlist is read again after each change, as the window shows it.
QCoro::Task<> SimulatedTablet::playlistChange()
{
    // Before any search has found songs, the shared list is used; if that is also empty, song id 1
    // is added.
    const std::vector<int> &pool = m_found.empty() ? m_shared.songs : m_found;
    const int roll = int(m_rng() % 10);
    // With fewer than 3 entries the guest always adds. Otherwise rolls 0–4 add while the list is
    // under 15 entries, 5–7 remove, and 8–9 swap. With 15 entries a roll of 3 falls through to a
    // removal.
    if (m_playlist.size() < 3 || (roll < 5 && m_playlist.size() < 15)) {
        const int song = pool.empty() ? 1 : pool[m_rng() % pool.size()];
        const QString key = randomcode::playlistKey();
        co_await m_songs.call(calltext::SavePlaylist(song, m_room.name, key), DbChannel::Kind::Write);
    } else if (roll < 8) {
        const qint64 entry = m_playlist[m_rng() % m_playlist.size()];
        co_await m_songs.call(calltext::DeleteLaguPlaylist(entry, m_room.name), DbChannel::Kind::Write);
    } else {
        // Reaching here means there are at least 3 entries, so the modulus is at least 2 and at+1
        // is always a valid index.
        const std::size_t at = m_rng() % (m_playlist.size() - 1);
        co_await m_songs.call(calltext::GantiUrutanPlaylist(m_playlist[at], m_playlist[at + 1], m_room.name),
                              DbChannel::Kind::Write);
    }
    // Reading the playlist again replaces m_playlist, so the next removal or swap picks from ids
    // the server just listed.
    co_await showPlaylist();
}

QCoro::Task<> SimulatedTablet::showPlaylist()
{
    DbResult listing = co_await m_songs.call(calltext::ListPlayList(m_room.name));
    std::vector<qint64> entries;
    while (listing.next())
        entries.push_back(listing.value(QStringLiteral("idplaylist")).toLongLong());
    m_playlist = std::move(entries);
}

namespace {

// What the order job hands back to the awaiting side.
struct Submission
{
    OrderSubmitter::Outcome outcome;
    std::exception_ptr failure;
};

} // namespace

// Two lines from the menu, submitted as the verification panel's OK does: one job on the
// transactions thread.
QCoro::Task<> SimulatedTablet::order()
{
    const QStringList &items = m_shared.menuItems;
    if (items.isEmpty())
        throw roomdeck::Failure(QStringLiteral("the menu is empty"));
    // The two lines may name the same menu item, since each is picked independently.
    OrderBasket basket;
    basket.openEmpty();
    basket.add(items[int(m_rng() % items.size())], 2, QString(), QStringLiteral("item"));
    basket.add(items[int(m_rng() % items.size())], 1, QStringLiteral("less ice"), QStringLiteral("item"));
    // The job runs on the transactions thread, and it captures copies of the submitter, room name
    // and basket instead of reaching into this tablet. Its exceptions are caught there and carried
    // back as an exception_ptr.
    std::function<Submission(DbConnection &)> job = [submitter = m_submitter, room = m_room.name,
                                                     basket](DbConnection &) mutable {
        try {
            return Submission{submitter.submit(room, QStringLiteral("table 2"), basket), {}};
        } catch (const std::exception &) {
            return Submission{{}, std::current_exception()};
        }
    };
    // This is the fallback result handed to run, carrying a DbError with the text "Stopped"; it is
    // rethrown below like any other failure.
    Submission ifStopped{{}, std::make_exception_ptr(DbError(QStringLiteral("Stopped"), false))};
    const Submission done = co_await m_transactions.run(std::move(job), std::move(ifStopped));
    // Rethrowing on this side lets measured report the job's failure under Order.
    if (done.failure)
        std::rethrow_exception(done.failure);
    if (!done.outcome.stored())
        throw roomdeck::Failure(QStringLiteral("order not stored"));
    m_shared.report.addOrderCode(done.outcome.orderCode());
}

// The operator call goes through the query worker; its end comes back as a signal.
void SimulatedTablet::callOperator()
{
    // The call counts as running until a worker signal ends it; its start time is queued so that
    // signal can time it.
    ++m_running;
    m_callsWaiting.push_back(Clock::now());
    m_worker.ExecSQLTransaksi(calltext::Caller(m_room.name, 1), 1);
}

void SimulatedTablet::operatorCallEnded(bool done)
{
    // A signal with no call waiting is ignored, so m_running is never lowered for a call it did
    // not count.
    if (m_callsWaiting.empty())
        return;
    // Ends are matched to calls in the order the calls were made.
    const auto started = m_callsWaiting.front();
    m_callsWaiting.pop_front();
    --m_running;
    if (done)
        m_shared.report.addLatency(Step::OperatorCall, millisecondsSince(started));
    else
        m_shared.report.addFailure(Step::OperatorCall, QStringLiteral("the call failed (see the log)"));
}
