// A busy night on one venue server: N simulated tablets, each with the tablet's own
// connections and statements (see simulated_tablet.h), against the private MariaDB of the
// tests. For N = 50, 100, 200 and 400 (or --tablets) it runs the night's mix for
// --seconds and prints, per action, the median, p95 and p99 latency and the failures, the
// server's CPU share and connections per second, and checks that every order a guest was
// told of is stored once, whole, under a code of its own.
//
//   venue_load [--tablets 50,100,200,400] [--seconds 120] [--warm-up 60] [--seed 1]
//              [--songs-db roomdeck_songs] [--transactions-db roomdeck_transaksi]
//              [--json FILE]
//
// Before the first run, the first number of tablets runs the mix for --warm-up seconds
// unmeasured, so that a server started just now has its caches filled as on any night.
//
// It reads ROOMDECK_DB_PORT and ROOMDECK_DB_DIR from the environment (scripts/dbserver):
// the server's port, and its folder, whose mysqld.pid names the process to watch. The
// benchmark adds its own rooms (LOAD-001, ...) to the databases and leaves the venue's
// own rooms alone.
#include "data/tfmodule.h"
#include "load_report.h"
#include "load_venue.h"
#include "log/activity_log.h"
#include "night_mix.h"
#include "server_probe.h"
#include "simulated_tablet.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <memory>
#include <qcoro/qcorotask.h>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// Command-line settings with their defaults; parse overwrites only the options that are given.
struct Options
{
    QList<int> tablets{50, 100, 200, 400};
    int seconds = 120;
    int warmUpSeconds = 60;
    quint64 seed = 1;
    QString songsDb = QStringLiteral("roomdeck_songs");
    QString transactionsDb = QStringLiteral("roomdeck_transaksi");
    QString json;
};

// Walks the arguments as option-value pairs, skipping the program name. Any unknown option,
// missing value or bad number fails the whole parse, and main then prints the usage text.
bool parse(const QStringList &args, Options &options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // The value is the next argument. When the option comes last, the value is empty and
        // counts as missing, even for the text options.
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = !value.isEmpty();
        if (arg == QLatin1String("--tablets")) {
            // A given list replaces the defaults outright. Each entry must be a whole number from
            // 1 to 999, so "50,200" runs two sizes.
            options.tablets.clear();
            for (const QString &n : value.split(QLatin1Char(','))) {
                const int tablets = n.toInt(&ok);
                if (!ok || tablets < 1 || tablets > 999)
                    return false;
                options.tablets << tablets;
            }
        } else if (arg == QLatin1String("--seconds")) {
            options.seconds = value.toInt(&ok);
            // The conversion overwrites ok, which is then narrowed to positive run lengths. The
            // warm-up below may be 0, which skips it.
            ok = ok && options.seconds > 0;
        } else if (arg == QLatin1String("--warm-up")) {
            options.warmUpSeconds = value.toInt(&ok);
            ok = ok && options.warmUpSeconds >= 0;
        } else if (arg == QLatin1String("--seed")) {
            options.seed = value.toULongLong(&ok);
        } else if (arg == QLatin1String("--songs-db")) {
            options.songsDb = value;
        } else if (arg == QLatin1String("--transactions-db")) {
            options.transactionsDb = value;
        } else if (arg == QLatin1String("--json")) {
            options.json = value;
        } else {
            return false;
        }
        if (!ok)
            return false;
        // Steps over the value just consumed.
        ++i;
    }
    return true;
}

// Each simulated tablet holds several connections: more than the default limit of open files.
void allowManyConnections()
{
    rlimit limit{};
    // Raises only the soft limit on open files, up to the hard limit, which an unprivileged
    // process may do. Any failure is ignored and the old limit stays.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Returns the user plus system CPU time this process has used, in seconds. The run divides the
// difference across its window by wall time to get the benchmark's own share of a core.
double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Everything one measured run yields. It is filled at the end of VenueLoad::run and read by print
// and toJson.
struct RunResult
{
    int tablets = 0;
    LoadReport report;
    double seconds = 0;
    double serverCpuShare = 0; // of one core
    double clientCpuShare = 0;
    double connectionsPerSecond = 0;
    qint64 refusedAtLimit = 0;
    qint64 threadsCreated = 0;
    qint64 maxUsedConnections = 0;
    qint64 serverResidentMb = 0;
    double lateStartP99 = 0; // how late the benchmark started actions, ms
    QStringList orderProblems;
};

// Runs one fleet of tablets at a time. Successive runs share one activity log and one scope, whose
// sleep paces them.
class VenueLoad
{
public:
    VenueLoad(Options options, Tfmodule &fmodule, LoadVenue &venue, ServerProbe &probe)
        : m_options(std::move(options)), m_fmodule(fmodule), m_venue(venue), m_probe(probe)
    {}

    QCoro::Task<RunResult> run(int tablets) { return run(tablets, m_options.seconds); }

    // Prepares the rooms, pairs every tablet, replays the arrival schedule against the wall clock,
    // lets started actions finish, then tears the fleet down. Probe readings and samples become
    // the RunResult. An exception from prepare propagates to runAll's catch.
    QCoro::Task<RunResult> run(int tablets, int seconds)
    {
        RunResult result;
        result.tablets = tablets;
        const std::vector<LoadVenue::Room> rooms = m_venue.prepare(tablets);
        // All tablets write into this run's own report, so latencies and order codes are kept per
        // run. At most 200 catalogue songs are offered.
        SimulatedTablet::Shared shared{m_fmodule, m_log, result.report, m_venue.menuItems(),
                                       m_venue.someSongs(200)};
        std::vector<std::unique_ptr<SimulatedTablet>> fleet;
        // Tablet i gets room i and a seed derived from the run seed: with seed 1 the seeds are
        // 7919, 7920, 7921 and so on.
        for (int i = 0; i < tablets; ++i)
            fleet.push_back(std::make_unique<SimulatedTablet>(shared, rooms[i], m_options.seed * 7919 + i));

        // Tablets are paired over the evening, not all in one second: a few at a time.
        constexpr int PairedTogether = 20;
        // With 50 tablets this pairs 0..19, then 20..39, then 40..49. Each batch is awaited in
        // full before the next one starts.
        for (int first = 0; first < tablets; first += PairedTogether) {
            std::vector<QCoro::Task<>> pairing;
            for (int i = first; i < std::min(tablets, first + PairedTogether); ++i)
                pairing.push_back(fleet[i]->pair());
            for (QCoro::Task<> &paired : pairing)
                co_await std::move(paired);
        }

        // Arrival times are seconds counted from the first probe reading, which marks the start of
        // the measured window.
        const std::vector<nightmix::Arrival> arrivals = nightmix::arrivals(tablets, seconds, m_options.seed);
        const ServerProbe::Reading before = m_probe.read();
        const double clientBefore = ownCpuSeconds();
        std::vector<double> late;
        for (const nightmix::Arrival &arrival : arrivals) {
            // due is the number of milliseconds left until the arrival. An arrival at 2.5 s when
            // 2,400 ms have passed gives due = 100, so the loop sleeps 100 ms. A negative due
            // means the loop is behind schedule.
            const double due = arrival.at * 1000 -
                               std::chrono::duration<double, std::milli>(Clock::now() - before.at).count();
            if (due > 1)
                co_await m_scope.sleep(int(due));
            // Lateness is recorded for every arrival, as 0 when on time. It feeds lateStartP99,
            // which shows whether the benchmark kept up with its own schedule.
            late.push_back(std::max(0.0, -due));
            fleet[arrival.tablet]->start(arrival.action);
        }
        // Sleeps out the rest of the window, so the measured span covers the full length even when
        // the last arrival comes early.
        const double rest =
            seconds * 1000.0 - std::chrono::duration<double, std::milli>(Clock::now() - before.at).count();
        if (rest > 1)
            co_await m_scope.sleep(int(rest));
        // These readings are taken before draining, so the rates below cover only the scheduled
        // window and not the tail of unfinished actions.
        const ServerProbe::Reading after = m_probe.read();
        const double clientAfter = ownCpuSeconds();

        // What was started finishes (a search's rest comes seconds after its first page).
        const auto drainLimit = Clock::now() + std::chrono::seconds(120);
        // Sums running() over all tablets. The drain below polls it every 100 ms for at most 120
        // s.
        const auto running = [&] {
            int n = 0;
            for (const auto &tablet : fleet)
                n += tablet->running();
            return n;
        };
        while (running() > 0 && Clock::now() < drainLimit)
            co_await m_scope.sleep(100);

        // stop is called on every tablet before any join, and all the joins share one deadline 20
        // s from now.
        for (const auto &tablet : fleet)
            tablet->stop();
        const auto joinLimit = Clock::now() + std::chrono::seconds(20);
        for (const auto &tablet : fleet)
            tablet->join(joinLimit);
        // Handlers resume once more to unwind before their tablet goes.
        co_await m_scope.sleep(200);
        fleet.clear();

        // Rates divide by the time between the two probe readings, not by the requested length.
        // For example, 30 CPU seconds over a 120 s window gives 0.25, a quarter of a core.
        result.seconds = std::chrono::duration<double>(after.at - before.at).count();
        result.serverCpuShare = (after.cpuSeconds - before.cpuSeconds) / result.seconds;
        result.clientCpuShare = (clientAfter - clientBefore) / result.seconds;
        result.connectionsPerSecond = double(after.connections - before.connections) / result.seconds;
        // Counters are differences between the two readings, while the most connections at once
        // and resident memory come from the second reading alone.
        result.refusedAtLimit = after.refusedAtLimit - before.refusedAtLimit;
        result.threadsCreated = after.threadsCreated - before.threadsCreated;
        result.maxUsedConnections = after.maxUsedConnections;
        result.serverResidentMb = after.residentKb / 1024;
        result.lateStartP99 = LoadReport::percentile(late, 0.99);
        // Every order must have a distinct code and exactly two lines, matching the two-line
        // orders of the mix printed in runAll.
        result.orderProblems = m_venue.checkOrders(result.report.orderCodes(), 2);
        co_return result;
    }

private:
    Options m_options;
    Tfmodule &m_fmodule;
    LoadVenue &m_venue;
    ServerProbe &m_probe;
    roomdeck::ActivityLog m_log;
    roomdeck::Scope m_scope;
};

using Step = LoadReport::Step;
// Steps in the order they are printed and exported: pairing comes last, although it happens first.
const Step measuredSteps[] = {Step::SearchFirstPage, Step::SearchRest, Step::StatusRead,
                              Step::PlaylistChange,  Step::Order,      Step::OperatorCall,
                              Step::Pairing};

// Writes one run as a Markdown heading and a table with one row per step (count, nearest-rank
// p50/p95/p99 in ms, failures). It then writes the server and benchmark figures, the order check,
// and each distinct failure text with its count.
void print(QTextStream &out, const RunResult &r)
{
    out << QStringLiteral("\n### %1 tablets, %2 s\n\n").arg(r.tablets).arg(r.seconds, 0, 'f', 0);
    out << "| action | count | p50 ms | p95 ms | p99 ms | failures |\n|---|---:|---:|---:|---:|---:|\n";
    for (const Step step : measuredSteps) {
        const std::vector<double> &samples = r.report.latencies(step);
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                   .arg(LoadReport::name(step))
                   .arg(samples.size())
                   .arg(LoadReport::percentile(samples, 0.50), 0, 'f', 1)
                   .arg(LoadReport::percentile(samples, 0.95), 0, 'f', 1)
                   .arg(LoadReport::percentile(samples, 0.99), 0, 'f', 1)
                   .arg(r.report.failures(step));
    }
    out << QStringLiteral(
               "\nserver CPU %1 % of a core, resident %2 MB; connections %3/s, refused at the limit %4, "
               "threads created %5, most connections at once %6; benchmark CPU %7 %, its starts late "
               "by p99 %8 ms\n")
               .arg(r.serverCpuShare * 100, 0, 'f', 1)
               .arg(r.serverResidentMb)
               .arg(r.connectionsPerSecond, 0, 'f', 1)
               .arg(r.refusedAtLimit)
               .arg(r.threadsCreated)
               .arg(r.maxUsedConnections)
               .arg(r.clientCpuShare * 100, 0, 'f', 1)
               .arg(r.lateStartP99, 0, 'f', 1);
    out << QStringLiteral("orders: %1 stored, %2\n")
               .arg(r.report.orderCodes().size())
               .arg(r.orderProblems.isEmpty() ? QStringLiteral("every code distinct, every order whole")
                                              : r.orderProblems.join(QStringLiteral("; ")));
    // Failure texts come out in the map's key order, each cut to 200 characters.
    for (auto it = r.report.failureTexts().begin(); it != r.report.failureTexts().end(); ++it)
        out << QStringLiteral("  %1x %2\n").arg(it->second).arg(it->first.left(200));
    out.flush();
}

// Holds the same figures as print, as numbers. Late starts and failure texts are left out.
QJsonObject toJson(const RunResult &r)
{
    QJsonObject steps;
    for (const Step step : measuredSteps) {
        const std::vector<double> &samples = r.report.latencies(step);
        steps[LoadReport::name(step)] = QJsonObject{{"count", int(samples.size())},
                                                    {"p50_ms", LoadReport::percentile(samples, 0.50)},
                                                    {"p95_ms", LoadReport::percentile(samples, 0.95)},
                                                    {"p99_ms", LoadReport::percentile(samples, 0.99)},
                                                    {"failures", r.report.failures(step)}};
    }
    return QJsonObject{{"tablets", r.tablets},
                       {"seconds", r.seconds},
                       {"steps", steps},
                       {"server_cpu_share", r.serverCpuShare},
                       {"client_cpu_share", r.clientCpuShare},
                       {"connections_per_second", r.connectionsPerSecond},
                       {"refused_at_limit", r.refusedAtLimit},
                       {"threads_created", r.threadsCreated},
                       {"max_used_connections", r.maxUsedConnections},
                       {"server_resident_mb", r.serverResidentMb},
                       {"orders", int(r.report.orderCodes().size())},
                       {"order_problems", QJsonArray::fromStringList(r.orderProblems)}};
}

// Prints the server settings and the mix, then runs the optional warm-up and each measured size in
// the order given. Returns 0 when every order check passed, 1 when any reported a problem, and 2
// when a run threw.
QCoro::Task<int> runAll(Options options, Tfmodule *fmodule, LoadVenue *venue, ServerProbe *probe)
{
    QTextStream out(stdout);
    out << "# Venue load\n\nserver settings:\n";
    for (const QString &line : probe->settings())
        out << "  " << line << "\n";
    out << QStringLiteral("catalogue: %1 songs; mix per tablet per minute: 6 searches (two pages each), "
                          "2 status reads, 4 playlist changes, 0.2 orders of two lines, 0.1 operator calls; "
                          "seed %2\n")
               .arg(venue->songCount())
               .arg(options.seed);
    out.flush();
    VenueLoad load(options, *fmodule, *venue, *probe);
    QJsonArray runs;
    int problems = 0;
    // Nothing may leave this task by an exception: waitFor would wait for ever.
    try {
        // The warm-up uses the first size in the list, and its result is discarded.
        if (options.warmUpSeconds > 0 && !options.tablets.isEmpty()) {
            out << QStringLiteral("warm-up: %1 tablets for %2 s, not measured\n")
                       .arg(options.tablets.first())
                       .arg(options.warmUpSeconds);
            out.flush();
            co_await load.run(options.tablets.first(), options.warmUpSeconds);
        }
        // Each size prepares its rooms afresh, emptying their playlists again. problems sums the
        // order problems of all runs.
        for (const int tablets : options.tablets) {
            const RunResult result = co_await load.run(tablets);
            print(out, result);
            runs.append(toJson(result));
            problems += int(result.orderProblems.size());
        }
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "venue_load: %s\n", failure.what());
        co_return 2;
    }
    if (!options.json.isEmpty()) {
        QFile file(options.json);
        // A file that cannot be opened is skipped without a message; the exit code depends only on
        // the order checks.
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject{{"settings", QJsonArray::fromStringList(probe->settings())},
                                                 {"runs", runs}})
                           .toJson());
    }
    co_return problems == 0 ? 0 : 1;
}

} // namespace

// Checks the arguments and the server's environment, writes a temporary settings file for Tfmodule
// and opens the admin connection. It then blocks in waitFor until runAll's task ends and returns
// that task's code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(
            stderr,
            "usage: venue_load [--tablets N,N,...] [--seconds S] [--warm-up S] [--seed N] [--songs-db NAME] "
            "[--transactions-db NAME] [--json FILE]\n");
        return 2;
    }
    const QString port = qEnvironmentVariable("ROOMDECK_DB_PORT");
    const QString serverDir = qEnvironmentVariable("ROOMDECK_DB_DIR");
    QFile pidFile(serverDir + QStringLiteral("/mysqld.pid"));
    if (port.isEmpty() || !pidFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr,
                     "venue_load: start the server first: eval \"$(bash scripts/dbserver start DIR)\"\n");
        return 2;
    }
    // A pid file that does not hold a number gives 0 here, and the run goes on with that value.
    const qint64 serverPid = pidFile.readAll().trimmed().toLongLong();
    // The limit is raised before any connection opens, so the admin connection and every tablet's
    // connections all count against the higher limit.
    allowManyConnections();

    // The settings file lives in a temporary folder that is removed when main returns, and
    // Tfmodule is given that folder.
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("setting.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 2;
    const QString server = QStringLiteral("127.0.0.1:") + port;
    // The songs server and the transactions server both point at the same local port, each with
    // the database named on the command line.
    ini.write(QStringLiteral(
                  "[PlayerKaraoke]\nServerLaguHost=%1\nDatabaseLagu=%2\n[Transaksi]\nServerTransaksi=%1\n"
                  "DatabaseTransaksi=%3\n")
                  .arg(server, options.songsDb, options.transactionsDb)
                  .toUtf8());
    ini.close();
    Tfmodule fmodule(folder.path());

    // A named connection, so it leaves Qt's default connection alone. LoadVenue and ServerProbe
    // both use it.
    QSqlDatabase admin =
        QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("venue-load-admin"));
    admin.setHostName(QStringLiteral("127.0.0.1"));
    admin.setPort(port.toInt());
    // The admin logs in with the songs database credentials that Tfmodule holds.
    admin.setUserName(fmodule.UserDBLagu);
    admin.setPassword(fmodule.PassDBLagu);
    if (!admin.open()) {
        std::fprintf(stderr, "venue_load: %s\n", qPrintable(admin.lastError().text()));
        return 2;
    }
    LoadVenue venue(admin, options.songsDb, options.transactionsDb);
    ServerProbe probe(admin, serverPid);
    return QCoro::waitFor(runAll(options, &fmodule, &venue, &probe));
}
