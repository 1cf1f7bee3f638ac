// The song search as the guest feels it, on a large catalogue: one page of the real
// window's search (the CariJudulArtis call on the songs database's own thread, over the
// connection the search opens and closes again, the rows read there, and back on the UI
// thread the result list filled in one update), for the first page (15 rows) and the second page (up to 700
// rows, measured after its first page), over title and artist patterns of one to three words, with and
// without a category and a list mode.
//
// Then the second chance of a search that finds nothing (CariPintar, when the songs
// database has it): the call alone as the tablet makes it (its songs channel opens the
// connection, calls, reads the rows, closes), and the whole first page the guest waits
// for (the empty search, then the second chance, then the list filled), over the ways of
// mistyping it is there for.
//
// It reads ROOMDECK_DB_PORT from the environment (scripts/dbserver) and searches the
// database ROOMDECK_BENCH_SONGS_DB (default roomdeck_songs, as scripts/load-reference-db
// names it). Each case reports the median and p95 of its searches in milliseconds; the
// end prints both over all cases of each page.
#include "app/platform.h"
#include "app/tfplayer.h"
#include "catalogue/second_chance.h"
#include "catalogue/song_browser.h"
#include "data/tfmodule.h"
#include "log/activity_log.h"
#include "widgets/markup_list_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Case
{
    const char *name;
    const char *text; // as typed; the window builds the pattern
    int cbtitsing;    // 1 title, 0 artist
    int pSiGol;       // category, 0 all
    int cbMode;       // 0 Songlist, 1 Hits, 2 New, 3 Popular, 4 HD
};

const Case cases[] = {
    {"title/1 word", "CINTA", 1, 0, 0},
    {"title/1 word/2", "LOVE", 1, 0, 0},
    {"title/2 words", "CINTA DI", 1, 0, 0},
    {"title/2 words/2", "LOVE ME", 1, 0, 0},
    {"title/2 words/3", "SURAT KASIHKU", 1, 0, 0},
    {"title/3 words", "RINDU SENJA DI", 1, 0, 0},
    {"title/2 words/apostrophe", "DON'T ALONE", 1, 0, 0},
    {"title/1 letter", "S", 1, 0, 0},
    {"artist/1 word", "DEWI", 0, 0, 0},
    {"artist/2 words", "PADUAN SUARA", 0, 0, 0},
    {"artist/3 words", "SEKAR RIZKY SURYANI", 0, 0, 0},
    {"title/category INDONESIA/Hits", "RINDU", 1, 1, 1},
    {"title/category MANDARIN", "\xE7\x88\xB1", 1, 3, 0},
    {"title/category KOREA/2 words", "\xEC\x82\xAC\xEB\x9E\x91 \xEB\x84\x88", 1, 9, 0},
    {"artist/category WESTERN/HD", "EMMA", 0, 2, 4},
    {"title/Popular", "CINTA", 1, 0, 3},
    {"title/HD", "LOVE", 1, 0, 4},
    {"empty/Songlist", "", 1, 0, 0},
    {"empty/New", "", 1, 0, 2},
    {"empty/Popular", "", 1, 0, 3},
    {"empty/category ROHANI/Popular", "", 1, 10, 3},
};

// Texts the search itself finds nothing for, on the demo catalogue.
const Case closeMatchCases[] = {
    {"words in another order", "HOLD LIGHTS ANGEL ALONE", 1, 0, 0},
    {"words in another order/artist", "HIDAYAT AGUS", 0, 0, 0},
    {"initials", "BNL", 1, 0, 0},
    {"run together", "BLUENIGHT", 1, 0, 0},
    {"apostrophe left out", "DONT HOLD", 1, 0, 0},
    {"one edit", "LIGTHS BLUE", 1, 0, 0},
    {"one edit/1 word", "HAERT", 1, 0, 0},
    {"pinyin initials/title", "YLX", 1, 0, 0},
    {"pinyin initials/artist", "LHQ", 0, 0, 0},
    {"artist/category INDONESIA/Hits", "HIDAYAT AGUS", 0, 1, 1},
    {"nothing close", "XYZZY QWERTY", 1, 0, 0},
};

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank.
    const auto rank = std::max<std::size_t>(1, std::size_t(std::ceil(p * double(samples.size()))));
    return samples[rank - 1];
}

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// The window the guest searches in, on the benchmark's databases.
class SearchWindow
{
public:
    explicit SearchWindow(const QString &settings)
    {
        QFile ini(m_folder.filePath(QStringLiteral("setting.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(settings.toUtf8()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ini.fileName()));
        ini.close();
        m_module = std::make_unique<Tfmodule>(m_folder.path());
        window = std::make_unique<Tfplayer>(*m_module, m_log, m_platform, nullptr);
        window->songBrowser->tmrsearching.stop();
    }
    ~SearchWindow() { window.reset(); } // before the module and the log it uses
    SearchWindow(const SearchWindow &) = delete;
    SearchWindow &operator=(const SearchWindow &) = delete;

    long catalogueSize()
    {
        m_module->Connected();
        QSqlQuery count(m_module->AdoConn.database());
        const bool ok = count.exec(QStringLiteral("SELECT COUNT(*) FROM lagu")) && count.next();
        const long songs = ok ? count.value(0).toLongLong() : -1;
        count.finish();
        return songs;
    }

    // One search page as the delay's tick runs it, until its rows are in the list.
    void search(const Case &c, int page)
    {
        SongBrowser &browser = *window->songBrowser;
        SearchRequest search = request(c);
        search.page = page;
        QCoro::waitFor(browser.CariProcedur(std::move(search)));
    }

    // The second chance alone, as the tablet asks it.
    void askSecondChance(const Case &c)
    {
        SecondChance secondChance(*window->songsDb);
        QCoro::waitFor(secondChance.ask(request(c)));
    }

    // The case as the tablet asks it, genre left at all.
    static SearchRequest request(const Case &c)
    {
        SearchRequest search;
        search.matchField = c.cbtitsing;
        search.category = c.pSiGol;
        search.listMode = c.cbMode;
        search.keyword = QString::fromUtf8(c.text);
        return search;
    }

    bool hasSecondChance()
    {
        m_module->Connected();
        QSqlQuery found(m_module->AdoConn.database());
        const bool ok =
            found.exec(QStringLiteral("SELECT 1 FROM information_schema.ROUTINES WHERE "
                                      "ROUTINE_SCHEMA = DATABASE() AND ROUTINE_NAME = 'CariPintar'")) &&
            found.next();
        found.finish();
        return ok;
    }

    std::unique_ptr<Tfplayer> window;

private:
    QTemporaryDir m_folder;
    roomdeck::ActivityLog m_log;
    LinuxPlatform m_platform;
    std::unique_ptr<Tfmodule> m_module;
};

SearchWindow *searchWindow = nullptr;
std::vector<double> allSamples[2];
std::vector<double> secondChanceSamples[2]; // the call alone, the whole first page

template <class Step> std::vector<double> timed(benchmark::State &state, Step step)
{
    step(); // warms the server's caches for this search
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        samples.push_back(elapsed.count() * 1000);
    }
    state.counters["median_ms"] = median(samples);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    return samples;
}

void closeMatches(benchmark::State &state, const Case &c, bool wholePage)
{
    MarkupListWidget &list = *searchWindow->window->songBrowser->AdvSonglist;
    const std::vector<double> samples = wholePage ? timed(state, [&] { searchWindow->search(c, 0); })
                                                  : timed(state, [&] { searchWindow->askSecondChance(c); });
    if (wholePage)
        state.counters["list_rows"] = list.count();
    auto &all = secondChanceSamples[wholePage ? 1 : 0];
    all.insert(all.end(), samples.begin(), samples.end());
}

void searchPage(benchmark::State &state, const Case &c, int page)
{
    MarkupListWidget &list = *searchWindow->window->songBrowser->AdvSonglist;
    // Warm the server's caches for this search once.
    searchWindow->search(c, 0);
    if (page == 1)
        searchWindow->search(c, 1);

    std::vector<double> samples;
    for (auto _ : state) {
        if (page == 1)
            searchWindow->search(c, 0); // the first page it continues, not measured
        const auto start = std::chrono::steady_clock::now();
        searchWindow->search(c, page);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        samples.push_back(elapsed.count() * 1000);
    }
    state.counters["list_rows"] = list.count(); // after the page: 15 + up to 700 for the second
    state.counters["median_ms"] = median(samples);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    allSamples[page].insert(allSamples[page].end(), samples.begin(), samples.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString port = qEnvironmentVariable("ROOMDECK_DB_PORT");
    if (port.isEmpty()) {
        std::fprintf(stderr,
                     "ROOMDECK_DB_PORT is not set: start the private MariaDB with scripts/dbserver\n");
        return 2;
    }
    const QString songsDb = qEnvironmentVariable("ROOMDECK_BENCH_SONGS_DB", QStringLiteral("roomdeck_songs"));
    const QString server = QStringLiteral("127.0.0.1:") + port;
    SearchWindow window(
        QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=%1\r\nDatabaseLagu=%2\r\n"
                       "[Transaksi]\r\nServerTransaksi=%1\r\nDatabaseTransaksi=roomdeck_transaksi\r\n")
            .arg(server, songsDb));
    searchWindow = &window;
    const long songs = window.catalogueSize();
    std::printf("catalogue %s on %s: %ld songs\n", qPrintable(songsDb), qPrintable(server), songs);
    if (songs <= 0)
        return 1;

    const int runs = qEnvironmentVariableIntValue("ROOMDECK_BENCH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("ROOMDECK_BENCH_RUNS")
                         : 30;
    for (const Case &c : cases) {
        for (int page = 0; page < 2; ++page) {
            const std::string name = std::string(page == 0 ? "first_page/" : "second_page/") + c.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&c, page](benchmark::State &state) { searchPage(state, c, page); })
                ->UseManualTime()
                ->Iterations(runs)
                ->Unit(benchmark::kMillisecond);
        }
    }

    if (window.hasSecondChance()) {
        for (const Case &c : closeMatchCases) {
            for (const bool wholePage : {false, true}) {
                const std::string name =
                    std::string(wholePage ? "close_matches_page/" : "second_chance_call/") + c.name;
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [&c, wholePage](benchmark::State &state) { closeMatches(state, c, wholePage); })
                    ->UseManualTime()
                    ->Iterations(runs)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    } else {
        std::printf("no CariPintar in %s: no second-chance cases\n", qPrintable(songsDb));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (int page = 0; page < 2; ++page) {
        if (allSamples[page].empty())
            continue;
        std::printf("%s over all cases: median %.2f ms, p95 %.2f ms (n=%zu)\n",
                    page == 0 ? "first page (15 rows)  " : "second page (700 rows)", median(allSamples[page]),
                    percentile(allSamples[page], 0.95), allSamples[page].size());
    }
    const char *secondChanceNames[] = {"second chance, the call  ", "second chance, whole page"};
    for (int i = 0; i < 2; ++i) {
        if (!secondChanceSamples[i].empty())
            std::printf("%s over all cases: median %.2f ms, p95 %.2f ms (n=%zu)\n", secondChanceNames[i],
                        median(secondChanceSamples[i]), percentile(secondChanceSamples[i], 0.95),
                        secondChanceSamples[i].size());
    }
    searchWindow = nullptr;
    return 0;
}
