// How long the guest's screen freezes: the real player window, offscreen, on the private
// MariaDB with the demo venue and a real player-sim, taken through a guest's tour (pair
// with the room, search by title, add songs, search by artist, add one more, order from the
// menu, log out) while a 10 ms timer on the UI thread measures how late the thread serves
// it. Three modes:
//
//   healthy         both peers answer
//   silent-player   right after pairing the room's player falls silent (accepts, never
//                   answers) for ROOMDECK_BENCH_SILENCE_S seconds (60)
//   silent-db       right after pairing the database falls silent for as long
//
// The player and the database are reached through loopback proxies in every mode; a
// silent mode stalls one of them, and a thread of its own ends the silence on time.
//
// The tour acts as a guest does: it taps or raises a skin command, then lets the event
// loop run until the screen shows the result, whether the handler did the work before it
// returned or finishes it later. A guest who sees nothing happen tries again after 20 s
// (counted as retries). Each step may take the silence plus two minutes; past a hard
// deadline per mode (ROOMDECK_BENCH_DEADLINE_S, default three silences plus five minutes)
// the program stops the player and ends, since a UI thread that is stuck can't be asked
// to stop.
//
// Environment: ROOMDECK_DB_PORT (scripts/dbserver), ROOMDECK_BENCH_SONGS_DB
// (roomdeck_songs), ROOMDECK_BENCH_TRANS_DB (roomdeck_transaksi), ROOMDECK_BENCH_RUNS (runs of
// each mode, default 1), ROOMDECK_PLAYER_SIM (the build's player-sim), ROOMDECK_BENCH_VERBOSE=1
// (each step's time). Arguments: the modes to
// run, all three when none is given.
#include "app/platform.h"
#include "app/tfplayer.h"
#include "catalogue/room_playlist.h"
#include "catalogue/song_browser.h"
#include "data/tfmodule.h"
#include "log/activity_log.h"
#include "ordering/order_detail_panel.h"
#include "ordering/order_panel.h"
#include "ordering/order_verify_panel.h"
#include "room/standby_screen.h"
#include "skin/skin_host.h"
#include "stall_proxy.h"
#include "state/player_state.h"
#include "ui_stall_meter.h"
#include "widgets/markup_list_widget.h"
#include "widgets/numeric_keypad.h"
#include "widgets/touch_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto RetryAfter = seconds(20);

enum class Mode { Healthy, SilentPlayer, SilentDatabase };

const char *modeName(Mode mode)
{
    switch (mode) {
    case Mode::Healthy:
        return "healthy";
    case Mode::SilentPlayer:
        return "silent-player";
    case Mode::SilentDatabase:
        return "silent-db";
    }
    return "?";
}

struct Options
{
    QString dbPort;
    QString songsDb;
    QString transDb;
    QString playerSim;
    int silenceS = 60;
    int deadlineS = 0;
    int runs = 1;
};

struct Result
{
    bool complete = false;
    QString failedStep;
    double longestMs = 0;
    QString longestDuring; // the tour's step when it ended
    double p99Ms = 0;
    double frozenS = 0; // ticks more than 100 ms late, added up
    double tourS = 0;
    std::size_t ticks = 0;
    std::map<QString, int> retries;
    int messages = 0; // messages the order panel showed the guest
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The machine as the benchmark wants it: connected, no battery, no clock sync process.
struct BenchPlatform : Platform
{
    QString computerName() override { return QHostInfo::localHostName(); }
    QFuture<QString> hostIPv4Address() override
    {
        return QtFuture::makeReadyFuture(QStringLiteral("127.0.0.1"));
    }
    void startClockSync(const QString &) override {}
    bool networkConnected() override { return true; }
    QStringList interfaceIPv4Addresses() override { return {}; }
    int batteryPercent() override { return UnknownBattery; }
};

// The last word on a mode that does not end: a UI thread blocked for good can't be told
// to stop, so past the deadline this thread stops the player and ends the process.
class Watchdog
{
public:
    Watchdog(Mode mode, int deadlineS, qint64 playerPid)
    {
        m_thread = std::thread([=, this] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, seconds(deadlineS), [this] { return m_finished; }))
                return;
            std::fprintf(stderr, "%s: not finished within the hard deadline of %d s; giving up\n",
                         modeName(mode), deadlineS);
            if (playerPid > 0)
                ::kill(pid_t(playerPid), SIGTERM);
            std::_Exit(3);
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// A peer's outage: the proxy stalls now and resumes after the given time, on a thread of
// its own, so that the end of the silence never waits for the UI thread.
class Silence
{
public:
    Silence(StallProxy &proxy, int lengthS) : m_proxy(proxy)
    {
        m_proxy.stall();
        m_thread = std::thread([this, lengthS] {
            std::unique_lock lock(m_mutex);
            m_cv.wait_for(lock, seconds(lengthS), [this] { return m_cancelled; });
            m_proxy.resume();
            m_over = true;
        });
    }
    ~Silence() { end(); }
    Silence(const Silence &) = delete;
    Silence &operator=(const Silence &) = delete;

    bool over() const { return m_over; }
    // Ends it now if it still runs.
    void end()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    StallProxy &m_proxy;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_cancelled = false;
    std::atomic<bool> m_over{false};
    std::thread m_thread;
};

// The reference player for the bench's room, reading the room's playlist from the songs
// database directly (not through the database's proxy).
class PlayerSim
{
public:
    bool start(const Options &options, const QString &room, const QString &logPath)
    {
        m_process.setStandardOutputFile(logPath);
        m_process.setStandardErrorFile(logPath, QIODevice::Append);
        m_process.start(options.playerSim,
                        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                         QStringLiteral("0"), QStringLiteral("--db-host"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--db-port"), options.dbPort, QStringLiteral("--db-user"),
                         Tfmodule::BuiltInUser, QStringLiteral("--db-password"), Tfmodule::BuiltInPassword,
                         QStringLiteral("--db-name"), options.songsDb, QStringLiteral("--room"), room});
        if (!m_process.waitForStarted(10000))
            return false;
        const QByteArray marker = "listening on 127.0.0.1:";
        for (int i = 0; i < 200 && m_port == 0; ++i) {
            QFile log(logPath);
            if (log.open(QIODevice::ReadOnly)) {
                const QByteArray text = log.readAll();
                const qsizetype at = text.indexOf(marker);
                if (at >= 0)
                    m_port = text.mid(at + marker.size()).split('\n').value(0).trimmed().toInt();
            }
            if (m_port == 0)
                QThread::msleep(50);
        }
        return m_port > 0;
    }
    ~PlayerSim()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate(); // SIGTERM to this child, by its PID
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    int m_port = 0;
};

// The benchmark's own session on the private server (direct, never through a proxy), for
// setting a mode up and clearing it away; never used while the meter runs.
class VenueDb
{
public:
    explicit VenueDb(const Options &options) : m_options(options)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("ui_stall_setup"));
        m_db.setHostName(QStringLiteral("127.0.0.1"));
        m_db.setPort(options.dbPort.toInt());
        m_db.setUserName(Tfmodule::BuiltInUser);
        m_db.setPassword(Tfmodule::BuiltInPassword);
        if (!m_db.open())
            std::fprintf(stderr, "cannot reach the database: %s\n", qPrintable(m_db.lastError().text()));
    }

    bool exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        if (query.exec(sql))
            return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }

    QStringList row(const QString &sql)
    {
        QSqlQuery query(m_db);
        QStringList out;
        if (query.exec(sql) && query.next())
            for (int i = 0; i < query.record().count(); ++i)
                out << query.value(i).toString();
        return out;
    }

    // A checked-in room whose player runs: id and name.
    QStringList room()
    {
        return row(QStringLiteral("SELECT s.id, s.namaroom FROM %1.room s JOIN authentification.remote r "
                                  "ON r.idroom = s.id WHERE s.status = 1 AND s.players = 1 "
                                  "AND r.channel <> 'ui_stall' ORDER BY r.port LIMIT 1")
                       .arg(m_options.songsDb));
    }

    // A pairing code of the bench's own for the room, on the given player port. The
    // channel marks it, so that a run that was cut short leaves nothing behind for long.
    QString addPairingCode(const QString &roomId, int port)
    {
        exec(QStringLiteral("DELETE FROM authentification.remote WHERE channel = 'ui_stall'"));
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QString code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
            if (code == QLatin1String("583172"))
                continue; // the code that ends the program
            if (exec(QStringLiteral("INSERT INTO authentification.remote (kode, idroom, port, channel, "
                                    "ip_address) VALUES ('%1', %2, %3, 'ui_stall', '127.0.0.1')")
                         .arg(code, roomId)
                         .arg(port)))
                return code;
        }
        return {};
    }

    void clearPlaylist(const QString &room)
    {
        exec(QStringLiteral("DELETE FROM %1.playlist WHERE namaroom = '%2'")
                 .arg(m_options.songsDb, QString(room).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }

    void removePairingCodes()
    {
        exec(QStringLiteral("DELETE FROM authentification.remote WHERE channel = 'ui_stall'"));
    }

private:
    const Options &m_options;
    QSqlDatabase m_db;
};

// The guest's hands and eyes on one window.
class Tour
{
public:
    Tour(Tfplayer &window, std::chrono::milliseconds stepLimit) : w(window), m_stepLimit(stepLimit) {}

    // Lets the event loop run until `done` holds. `retry`, when given, is what a guest
    // does again after 20 s without a result.
    bool waitFor(const QString &step, const std::function<bool()> &done,
                 const std::function<void()> &retry = {})
    {
        const auto limit = Clock::now() + m_stepLimit;
        auto lastTry = Clock::now();
        auto lastTick = Clock::now();
        while (!done()) {
            const auto now = Clock::now();
            if (now > limit) {
                failedStep = step;
                return false;
            }
            if (retry && now - lastTry > RetryAfter) {
                ++retries[step];
                retry();
                lastTry = Clock::now();
            }
            // The preparation cycle counts seconds; the guest need not wait for them.
            if (driveTicks && w.preparation.TimerPreparation.isActive() &&
                now - lastTick > milliseconds(100)) {
                w.preparation.TimerPreparationTimer();
                lastTick = Clock::now();
            }
            QTest::qWait(5);
        }
        return true;
    }

    // The tour's clock starts with the meter's.
    void begin() { m_begin = Clock::now(); }

    // A step of the tour is done.
    bool done(const QString &step)
    {
        m_steps.push_back({std::chrono::duration<double, std::milli>(Clock::now() - m_begin).count(), step});
        if (verbose)
            std::printf("  %7.1f s  %s\n", std::chrono::duration<double>(Clock::now() - m_begin).count(),
                        qPrintable(step));
        return true;
    }

    // The step under way at `ms` after the start.
    QString stepAt(double ms) const
    {
        for (const auto &[at, step] : m_steps)
            if (at >= ms)
                return step;
        return failedStep.isEmpty() ? QStringLiteral("after the tour") : failedStep;
    }

    static bool usable(const QWidget *widget) { return widget->isVisible() && widget->isEnabled(); }

    // Waits until the guest can touch the widget, then taps it at `at` (its centre if null).
    bool tap(const QString &step, QWidget *widget, QPoint at = {})
    {
        if (!waitFor(step, [widget] { return usable(widget); }))
            return false;
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
        return true;
    }

    bool tapRow(const QString &step, MarkupListWidget *list, int row)
    {
        return tap(step, list->viewport(), list->itemRect(row).center());
    }

    bool tapImage(const QString &step, MarkupListWidget *list, int row)
    {
        return tap(step, list->viewport(), list->imageButtonRect(row).center());
    }

    // A skin command, as a tap on the skin's button raises it; the skin is out of reach
    // while the window is locked or covered.
    bool command(const QString &step, const QString &name)
    {
        if (!waitFor(step, [this] { return !w.isLocked() && !w.standby->isShown(); }))
            return false;
        w.MainSkinNew->raiseCommand(name);
        return true;
    }

    bool typeOnSkin(const QString &step, const QString &letters)
    {
        for (const QChar letter : letters)
            if (!command(step, QString(letter)))
                return false;
        return true;
    }

    // The result list shows at least a second page, and its first page all matches.
    bool listShows(const QString &text) const
    {
        MarkupListWidget *list = w.songBrowser->AdvSonglist;
        if (list->count() <= 15)
            return false;
        for (int i = 0; i < 15; ++i)
            if (!list->text(i).contains(text))
                return false;
        return true;
    }

    // The song is in the room's playlist as shown, or it is what the player plays now.
    bool queued(int songId) const
    {
        if (w.state.onplay == songId)
            return true;
        MarkupListWidget *list = w.playlist->lvPlaylistnNew;
        for (int i = 0; i < list->count(); ++i)
            if (list->hint(i) == QString::number(songId))
                return true;
        return false;
    }

    Tfplayer &w;
    bool verbose = qEnvironmentVariableIntValue("ROOMDECK_BENCH_VERBOSE") > 0;
    bool driveTicks = true;
    QString failedStep;
    std::map<QString, int> retries;

private:
    std::chrono::milliseconds m_stepLimit;
    Clock::time_point m_begin = Clock::now();
    std::vector<std::pair<double, QString>> m_steps; // when each step was done, ms
};

// One run of one mode.
class Run
{
public:
    Run(const Options &options, VenueDb &venue, Mode mode) : m_options(options), m_venue(venue), m_mode(mode)
    {}

    Result go()
    {
        Result result;
        const QStringList room = m_venue.room();
        if (room.size() < 2) {
            result.failedStep = QStringLiteral("no checked-in room in the demo venue");
            return result;
        }
        const QString roomName = room.at(1);

        PlayerSim player;
        if (!player.start(m_options, roomName, m_folder.filePath(QStringLiteral("player-sim.log")))) {
            result.failedStep = QStringLiteral("player-sim did not start");
            return result;
        }
        StallProxy playerProxy(QStringLiteral("127.0.0.1"), player.port());
        StallProxy dbProxy(QStringLiteral("127.0.0.1"), m_options.dbPort.toInt());
        const QString code = m_venue.addPairingCode(room.at(0), playerProxy.port());
        m_venue.clearPlaylist(roomName);
        if (code.isEmpty() || !writeRunFolder(dbProxy.address())) {
            result.failedStep = QStringLiteral("setting up the run folder and pairing code");
            return result;
        }

        const int deadline = m_options.deadlineS > 0 ? m_options.deadlineS : 3 * m_options.silenceS + 300;
        Watchdog watchdog(m_mode, deadline, player.pid());
        BenchPlatform platform;
        roomdeck::ActivityLog log;
        auto module = std::make_unique<Tfmodule>(m_folder.path());
        auto window = std::make_unique<Tfplayer>(*module, log, platform, nullptr);
        window->setMyIpAddress(QStringLiteral("127.0.0.1"));
        // The guest is told through the panel's messages; recorded instead of a modal box.
        window->orderPanel->setMessageSink([&result](const QString &) { ++result.messages; });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            result.failedStep = QStringLiteral("the window was not shown");
            return result;
        }

        Tour tour(*window, milliseconds((m_options.silenceS + 120) * 1000));
        std::unique_ptr<Silence> silence;
        UiStallMeter meter;
        const auto started = Clock::now();
        meter.start();
        tour.begin();
        result.complete = walk(tour, code, [&] {
            if (m_mode == Mode::SilentPlayer)
                silence = std::make_unique<Silence>(playerProxy, m_options.silenceS);
            else if (m_mode == Mode::SilentDatabase)
                silence = std::make_unique<Silence>(dbProxy, m_options.silenceS);
        });
        result.tourS = std::chrono::duration<double>(Clock::now() - started).count();
        // A silence that outlasts the tour is measured to its end: its answers arrive then.
        if (silence) {
            tour.driveTicks = false;
            tour.waitFor(QStringLiteral("end of the silence"), [&] { return silence->over(); });
            QTest::qWait(2000);
        }
        meter.stop();

        result.longestMs = meter.longestMs();
        result.longestDuring = tour.stepAt(meter.longestEndedAtMs());
        result.frozenS = meter.frozenMs(100) / 1000;
        result.p99Ms = meter.p99Ms();
        result.ticks = meter.ticks();
        result.retries = tour.retries;
        result.failedStep = tour.failedStep;

        silence.reset();
        QTest::qWait(500);
        window.reset();
        module.reset();
        m_venue.removePairingCodes();
        m_venue.clearPlaylist(roomName);
        return result;
    }

private:
    bool writeRunFolder(const QString &dbAddress)
    {
        QDir().mkpath(m_folder.filePath(QStringLiteral("tools/gambar")));
        QDir().mkpath(m_folder.filePath(QStringLiteral("log")));
        const QString assets = QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/");
        for (const QString &name : QDir(assets).entryList(QDir::Files))
            QFile::copy(assets + name, m_folder.filePath(QStringLiteral("tools/gambar/") + name));
        QFile ini(m_folder.filePath(QStringLiteral("setting.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        const QString text = QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=%1\r\nDatabaseLagu=%2\r\n"
                                            "[Transaksi]\r\nServerTransaksi=%1\r\nDatabaseTransaksi=%3\r\n")
                                 .arg(dbAddress, m_options.songsDb, m_options.transDb);
        return ini.write(text.toUtf8()) > 0;
    }

    // The tour itself; `pairedWith` runs once the room is paired.
    static bool walk(Tour &t, const QString &code, const std::function<void()> &paired)
    {
        Tfplayer &w = t.w;
        SongBrowser &songs = *w.songBrowser;
        OrderPanel &order = *w.orderPanel;

        // The standby reset shortly after start: the keypad is free, the menu categories read.
        if (!t.waitFor(QStringLiteral("standby"), [&] {
                return w.standby->isShown() && !w.isLocked() && order.AdvCategory->count() > 0;
            }))
            return false;
        t.done(QStringLiteral("standby"));

        // The code on the keypad, then START; the preparation cycle finishes the pairing.
        NumericKeypad &keypad = *w.standby->AdvSmoothTouchKeyBoard1;
        const auto typeCode = [&] {
            if (!Tour::usable(w.standby->AdvSmoothButton5))
                return; // the standby screen is away: the pairing is under way
            for (int i = int(w.standby->edtscan->text().size()); i > 0; --i)
                t.tap(QStringLiteral("pairing"), keypad.key(QStringLiteral("Back")));
            for (const QChar digit : code)
                t.tap(QStringLiteral("pairing"), keypad.key(QString(digit)));
            t.tap(QStringLiteral("pairing"), w.standby->AdvSmoothButton5);
        };
        typeCode();
        if (!t.waitFor(
                QStringLiteral("pairing"),
                [&] {
                    return !w.standby->isShown() && !w.isLocked() &&
                           w.state.preparationTimer >= PreparationCycle::PairingFinish &&
                           !w.preparation.TimerPreparation.isActive();
                },
                typeCode))
            return false;
        t.done(QStringLiteral("pairing"));
        t.driveTicks = false;
        paired();

        // Search by title.
        const auto searchTitle = [&] {
            t.command(QStringLiteral("title search"), QStringLiteral("clear"));
            t.command(QStringLiteral("title search"), QStringLiteral("tittle"));
            t.typeOnSkin(QStringLiteral("title search"), QStringLiteral("cinta"));
        };
        searchTitle();
        if (!t.waitFor(
                QStringLiteral("title search"), [&] { return t.listShows(QStringLiteral("CINTA")); },
                searchTitle))
            return false;
        t.done(QStringLiteral("title search"));

        // Two songs into the playlist: the first selected and saved through the skin, the
        // second with the list's own "+".
        const int first = songs.AdvSonglist->tag(0);
        const auto saveFirst = [&] {
            t.tapRow(QStringLiteral("add by saveplaylist"), songs.AdvSonglist, 0);
            t.command(QStringLiteral("add by saveplaylist"), QStringLiteral("saveplaylist"));
        };
        saveFirst();
        if (!t.waitFor(
                QStringLiteral("add by saveplaylist"), [&] { return t.queued(first); }, saveFirst))
            return false;
        t.done(QStringLiteral("add by saveplaylist"));
        const int second = songs.AdvSonglist->tag(1);
        const auto plusSecond = [&] { t.tapImage(QStringLiteral("add by +"), songs.AdvSonglist, 1); };
        plusSecond();
        if (!t.waitFor(
                QStringLiteral("add by +"), [&] { return t.queued(second); }, plusSecond))
            return false;
        t.done(QStringLiteral("add by +"));

        // Search by artist, and one of theirs into the playlist.
        const auto searchArtist = [&] {
            t.command(QStringLiteral("artist search"), QStringLiteral("clear"));
            t.command(QStringLiteral("artist search"), QStringLiteral("singer"));
            t.typeOnSkin(QStringLiteral("artist search"), QStringLiteral("dewi"));
        };
        searchArtist();
        if (!t.waitFor(
                QStringLiteral("artist search"), [&] { return t.listShows(QStringLiteral("DEWI")); },
                searchArtist))
            return false;
        t.done(QStringLiteral("artist search"));
        const int third = songs.AdvSonglist->tag(0);
        const auto plusThird = [&] { t.tapImage(QStringLiteral("add artist's song"), songs.AdvSonglist, 0); };
        plusThird();
        if (!t.waitFor(
                QStringLiteral("add artist's song"), [&] { return t.queued(third); }, plusThird))
            return false;
        t.done(QStringLiteral("add artist's song"));

        // The menu: a category's items, one into the basket, verified and placed.
        if (!t.command(QStringLiteral("menu"), QStringLiteral("emenu")) ||
            !t.waitFor(QStringLiteral("menu"), [&] { return Tour::usable(order.AdvCategory); }))
            return false;
        t.done(QStringLiteral("menu"));
        const auto pickCategory = [&] { t.tapRow(QStringLiteral("menu items"), order.AdvCategory, 0); };
        pickCategory();
        if (!t.waitFor(
                QStringLiteral("menu items"), [&] { return order.AdvItem->count() > 0; }, pickCategory))
            return false;
        t.done(QStringLiteral("menu items"));
        if (!t.tapImage(QStringLiteral("basket"), order.AdvItem, 0) ||
            !t.tap(QStringLiteral("basket"), order.detail->addOrder) ||
            !t.waitFor(QStringLiteral("basket"), [&] { return order.vtorder.count() == 1; }))
            return false;
        t.done(QStringLiteral("basket"));
        if (!t.tap(QStringLiteral("place order"), order.AdvSmoothButton3) ||
            !t.waitFor(QStringLiteral("place order"), [&] { return Tour::usable(order.verify->AeVeryfy); }))
            return false;
        QTest::keyClicks(order.verify->AeVeryfy, order.verify->LblVerify->text());
        const auto ok = [&] { t.tap(QStringLiteral("place order"), order.verify->AdvOK); };
        ok();
        if (!t.waitFor(
                QStringLiteral("place order"), [&] { return !order.PanelOrder->isVisible(); }, ok))
            return false;
        t.done(QStringLiteral("place order"));

        // Goodbye: the standby screen returns.
        return t.command(QStringLiteral("logout"), QStringLiteral("logout")) &&
               t.waitFor(QStringLiteral("logout"), [&] { return w.standby->isShown(); }) &&
               t.done(QStringLiteral("logout"));
    }

    const Options &m_options;
    VenueDb &m_venue;
    Mode m_mode;
    QTemporaryDir m_folder;
};

void print(Mode mode, int run, const Result &r)
{
    QString retries;
    for (const auto &[step, count] : r.retries)
        retries += QStringLiteral(", %1 retried %2x").arg(step).arg(count);
    std::printf("%-14s run %d: longest stall %9.1f ms (%s), p99 %7.1f ms, frozen %5.1f s, tour %6.1f s "
                "(%zu ticks, %d messages%s)%s%s\n",
                modeName(mode), run, r.longestMs, qPrintable(r.longestDuring), r.p99Ms, r.frozenS, r.tourS,
                r.ticks, r.messages, qPrintable(retries), r.complete ? "" : ", INCOMPLETE at ",
                qPrintable(r.failedStep));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Options options;
    options.dbPort = qEnvironmentVariable("ROOMDECK_DB_PORT");
    if (options.dbPort.isEmpty()) {
        std::fprintf(stderr,
                     "ROOMDECK_DB_PORT is not set: start the private MariaDB with scripts/dbserver\n");
        return 2;
    }
    options.songsDb = qEnvironmentVariable("ROOMDECK_BENCH_SONGS_DB", QStringLiteral("roomdeck_songs"));
    options.transDb = qEnvironmentVariable("ROOMDECK_BENCH_TRANS_DB", QStringLiteral("roomdeck_transaksi"));
    options.playerSim = qEnvironmentVariable(
        "ROOMDECK_PLAYER_SIM", QStringLiteral(ROOMDECK_BINARY_DIR "/tools/player-sim/player-sim"));
    if (qEnvironmentVariableIsSet("ROOMDECK_BENCH_SILENCE_S"))
        options.silenceS = std::max(1, qEnvironmentVariableIntValue("ROOMDECK_BENCH_SILENCE_S"));
    options.deadlineS = qEnvironmentVariableIntValue("ROOMDECK_BENCH_DEADLINE_S");
    options.runs = std::max(1, qEnvironmentVariableIntValue("ROOMDECK_BENCH_RUNS"));

    std::vector<Mode> modes;
    for (const QString &arg : app.arguments().mid(1)) {
        bool known = false;
        for (Mode mode : {Mode::Healthy, Mode::SilentPlayer, Mode::SilentDatabase})
            if (arg == QLatin1String(modeName(mode))) {
                modes.push_back(mode);
                known = true;
            }
        if (!known) {
            std::fprintf(stderr, "usage: ui_stall [healthy] [silent-player] [silent-db]\n");
            return 2;
        }
    }
    if (modes.empty())
        modes = {Mode::Healthy, Mode::SilentPlayer, Mode::SilentDatabase};

    VenueDb venue(options);
    std::printf("ui_stall: database 127.0.0.1:%s (%s, %s), silence %d s, %d run(s) per mode\n",
                qPrintable(options.dbPort), qPrintable(options.songsDb), qPrintable(options.transDb),
                options.silenceS, options.runs);
    bool allComplete = true;
    for (Mode mode : modes) {
        std::vector<double> longest;
        std::vector<double> p99;
        std::vector<double> tour;
        for (int run = 1; run <= options.runs; ++run) {
            const Result result = Run(options, venue, mode).go();
            print(mode, run, result);
            allComplete = allComplete && result.complete;
            longest.push_back(result.longestMs);
            p99.push_back(result.p99Ms);
            tour.push_back(result.tourS);
        }
        if (options.runs > 1)
            std::printf("%-14s median of %d: longest stall %9.1f ms, p99 %7.1f ms, tour %6.1f s\n",
                        modeName(mode), options.runs, median(longest), median(p99), median(tour));
    }
    return allComplete ? 0 : 1;
}
