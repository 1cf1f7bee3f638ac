/*
 * Parametrised tests that each break one thing a handler relies on and then drive that handler: a
 * port that refuses connections, a dropped or replaced stored procedure, or a renamed playlist
 * table. Each Case pairs a pointer to the member action with the log tag and a fragment of the
 * expected error text. The single test calls the action through that pointer and looks only at the
 * log entries added meanwhile. It requires exactly one new line, starting with the tag and holding
 * the fragment. SetUp adds three songs first, so later playlist rows and result rows refer to real
 * idlagu values.
 */
#include "catalogue_window.h"
#include "ordering/order_panel.h"
#include "room/pairing.h"
#include "room/standby_screen.h"

#include <QLineEdit>
#include <QTcpServer>

namespace {

// Forward declaration needed because Case holds a pointer to a member of this class before it is
// defined.
class HandlerFailure;

struct Case
{
    const char *name;
    void (HandlerFailure::*act)();
    const char *tag;
    const char *failure; // part of the failure's text
};
// gtest prints a failing parameter by its name only.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// Handlers whose failures the guest is not told about: each still leaves one log line
// with its own tag and the failure's text.
class HandlerFailure : public CatalogueWindow, public ::testing::WithParamInterface<Case>
{
public:
    void SetUp() override
    {
        CatalogueWindow::SetUp();
        if (HasFatalFailure())
            return;
        addSongs({{1, "VIVA LA VIDA", "COLDPLAY"}, {2, "WONDERWALL", "OASIS"}, {3, "XANADU", "ELO"}});
    }

    // Listening on an ephemeral port and then closing it leaves a local port on which the pairing
    // connect is refused.
    void pair()
    {
        // A port nobody listens on any more.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        const quint16 port = gone.serverPort();
        gone.close();
        finish(window->authenDb->closeConnection());
        module->ServerLaguHost = QStringLiteral("127.0.0.1:") + QString::number(port);
        window->standby->edtscan->setText(QStringLiteral("318264"));
        window->pairing->AdvSmoothButton5Click();
        settle();
    }
    void loadMenu()
    {
        testdb::runSql(databases.transactions(), QStringLiteral("DROP PROCEDURE ViewCategoryMenu;"));
        window->orderPanel->loadCategories();
        settle();
    }
    void search()
    {
        testdb::runSql(databases.songs(), QStringLiteral("DROP PROCEDURE CariJudulArtis;"));
        searchFor(QStringLiteral("LOVE"));
    }
    void closeMatches()
    {
        // The replacement keeps the four parameters, so the call itself is accepted and the
        // failure comes from the missing table. The text below finds no first page, so the second
        // chance runs.
        testdb::runSql(databases.songs(),
                       QStringLiteral("CREATE PROCEDURE CariPintar(IN t TEXT, IN a INT, IN b INT, IN c INT) "
                                      "SELECT * FROM close_matches_gone;"));
        searchFor(QStringLiteral("NOTHING LIKE IT"));
    }
    void save() { brokenPlaylistThen("saveplaylist"); }
    void remove() { brokenPlaylistThen("delete"); }
    void up() { brokenPlaylistThen("up"); }
    void down() { brokenPlaylistThen("down"); }
    void priority() { brokenPlaylistThen("priority"); }

private:
    void searchFor(const QString &text)
    {
        window->songBrowser->edtcari->setText(text);
        // Two ticks drive the search delay by hand, because SetUp pushed the timer's own interval
        // out to a day.
        for (int i = 0; i < 2; ++i) {
            window->songBrowser->tmrsearchingTimer();
            settle();
        }
    }

    // Three entries of the room shown, the middle one selected, and a song chosen in the
    // results; then the playlist table goes away, so every change of the playlist fails.
    void brokenPlaylistThen(const char *command)
    {
        testdb::runSql(
            databases.songs(),
            QStringLiteral("INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu) VALUES "
                           "('VIP 3', 1, 'K1', 1), ('VIP 3', 2, 'K2', 2), ('VIP 3', 3, 'K3', 3);"));
        // The room's playlist is loaded while the table still exists, so the view holds the three
        // entries.
        finish(window->playlist->PlaylistView(1));
        MarkupListWidget *songs = window->songBrowser->AdvSonglist;
        // One result row, tag 3, gives commands that need a chosen song something to act on.
        songs->addItem(QStringLiteral("<html>XANADU</html>"), 3, QStringLiteral("3"));
        songs->setCurrentIndex(0);
        // Renamed only after loading, so every later statement on playlist fails with the server's
        // missing-table error.
        testdb::runSql(databases.songs(), QStringLiteral("RENAME TABLE playlist TO playlist_gone;"));
        sent(QString::fromLatin1(command));
    }
};

const char *const noPlaylist = "playlist' doesn't exist";

const Case cases[] = {
    {"Pairing", &HandlerFailure::pair, "AdvSmoothButton5Click ", "Can't connect"},
    {"MenuCategories", &HandlerFailure::loadMenu, "LoadCategoryMenu ", "ViewCategoryMenu does not exist"},
    {"SearchPage", &HandlerFailure::search, "Timer Searching ", "CariJudulArtis does not exist"},
    {"CloseMatches", &HandlerFailure::closeMatches, "Timer Searching ", "close_matches_gone' doesn't exist"},
    {"SavePlaylist", &HandlerFailure::save, "FSCommand ", noPlaylist},
    {"Delete", &HandlerFailure::remove, "FSCommand ", noPlaylist},
    {"Up", &HandlerFailure::up, "FSCommand ", noPlaylist},
    {"Down", &HandlerFailure::down, "FSCommand ", noPlaylist},
    {"Priority", &HandlerFailure::priority, "FSCommand ", noPlaylist},
};

TEST_P(HandlerFailure, LeavesOneLineWithItsTagAndTheFailuresText)
{
    const Case &c = GetParam();
    // Only entries added after this count are examined, so log lines from SetUp do not matter.
    const qsizetype before = logEntries().size();
    (this->*c.act)();
    const QStringList added = logEntries().mid(before);
    // Any other count, none or several, fails here; the join shows what was logged.
    ASSERT_EQ(added.size(), 1) << "added: " << added.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(added[0].startsWith(QLatin1String(c.tag))) << added[0].toStdString();
    EXPECT_TRUE(added[0].contains(QLatin1String(c.failure))) << added[0].toStdString();
}

// Each case's name becomes the test name suffix; the names are unique and contain only letters.
INSTANTIATE_TEST_SUITE_P(Handlers, HandlerFailure, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
