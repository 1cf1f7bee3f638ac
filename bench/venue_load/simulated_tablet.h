#pragma once

#include "async/scope.h"
#include "catalogue/second_chance.h"
#include "data/db_channel.h"
#include "data/thread_data_cari.h"
#include "load_report.h"
#include "load_venue.h"
#include "night_mix.h"
#include "ordering/order_submitter.h"

#include <QObject>
#include <chrono>
#include <deque>
#include <qcoro/qcorotask.h>
#include <random>
#include <vector>

class Tfmodule;
namespace roomdeck {
class ActivityLog;
}

// One paired tablet without its window: the same connections (songs, authentification
// and transactions channels, the query worker with its own two), the same statements
// through the same data layer, each connection opened and closed as the tablet does.
// Each action it is asked for runs at once, beside those still running, as a guest's
// touches and the room's timers would start it; its latency, from the touch to the last
// row read, goes to the report.
class SimulatedTablet : public QObject
{
    Q_OBJECT

public:
    struct Shared
    {
        Tfmodule &fmodule;
        roomdeck::ActivityLog &log;
        LoadReport &report;
        QStringList menuItems;
        std::vector<int> songs; // what a guest adds before any search found something
    };

    SimulatedTablet(Shared &shared, LoadVenue::Room room, std::uint64_t seed);
    ~SimulatedTablet() override;

    // The code typed, the room read, the song categories and the menu asked for, the
    // playlist shown: what a tablet does once paired.
    QCoro::Task<> pair();
    void start(nightmix::Action action);
    // Actions started and not yet ended.
    int running() const { return m_running; }

    // Cuts what waits short and ends the channels' threads.
    void stop();
    bool join(std::chrono::steady_clock::time_point deadline);

private:
    using Step = LoadReport::Step;
    using Clock = std::chrono::steady_clock;

    // Awaits `steps`, begun at `started`, and reports its latency or its failure.
    QCoro::Task<> measured(Step step, Clock::time_point started, QCoro::Task<> steps);
    QCoro::Task<> pairingSteps();
    QCoro::Task<> search();
    QCoro::Task<> searchPage(int MYlimit, QString keyword, int TiSing, int category, int mode);
    QCoro::Task<> statusRead();
    QCoro::Task<> playlistChange();
    QCoro::Task<> showPlaylist();
    QCoro::Task<> order();
    void callOperator();
    void operatorCallEnded(bool done);

    Shared &m_shared;
    LoadVenue::Room m_room;
    std::mt19937_64 m_rng;
    roomdeck::Scope m_scope;
    DbChannel m_songs;
    DbChannel m_authen;
    DbChannel m_transactions;
    ThreadDataCari m_worker;
    SecondChance m_secondChance;
    OrderSubmitter m_submitter;

    std::vector<int> m_found;       // the last search's songs
    std::vector<qint64> m_playlist; // entry ids, in playing order
    std::deque<std::chrono::steady_clock::time_point> m_callsWaiting;
    int m_running = 0;
};
