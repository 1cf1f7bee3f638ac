// `roomdeck --check` against the real server: a sound setup passes, and each fault a
// technician meets gives its own plain line and a failure.
#include "app/setup_check.h"
#include "net/tcp_listener.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Each test gets fresh databases on the test server and an empty temporary run folder; SetUp fails
// at once when no server is reachable.
class SetupCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(testdb::serverAvailable()) << "run through scripts/test"; }

    // The default skin in the working folder, as the build puts it into a run folder.
    void copySkin()
    {
        QDir().mkpath(folder.filePath(QStringLiteral("tools/gambar")));
        // Every file of the default skin in the source tree is copied into tools/gambar under the
        // run folder; the "no skin" case shows that the check fails without it.
        const QString assets = QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/");
        for (const QString &name : QDir(assets).entryList(QDir::Files))
            QFile::copy(assets + name, folder.filePath(QStringLiteral("tools/gambar/") + name));
    }

    void writeSettings(const QString &text)
    {
        QFile ini(folder.filePath(QStringLiteral("setting.ini")));
        // Truncate makes a second call replace the settings rather than add to them.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text.toUtf8());
    }

    // The check's verdict and what it printed.
    std::pair<bool, QString> check()
    {
        // The report is written into a string, so tests can match its lines without reading
        // standard output.
        QString printed;
        QTextStream out(&printed);
        SetupCheck checker(out);
        const bool passed = checker.run(folder.path());
        return {passed, printed};
    }

    testdb::FreshDatabases databases;
    QTemporaryDir folder;
};

TEST_F(SetupCheckTest, ASoundSetupPassesAndSaysWhatItFound)
{
    copySkin();
    writeSettings(databases.settingsText());
    const auto [passed, printed] = check();
    EXPECT_TRUE(passed) << printed.toStdString();
    // Each fragment only has to appear somewhere in the report; the server line uses the test
    // server's port and the fresh songs database's name.
    for (const QString &expected :
         {QStringLiteral("server 127.0.0.1, port %1, database %2").arg(testdb::port()).arg(databases.songs()),
          QStringLiteral("database authentification"), databases.transactions(),
          QStringLiteral("roomdeck (the built-in account)"),
          QStringLiteral("login accepted for user roomdeck"),
          QStringLiteral("every procedure the tablet calls is present: ViewCategoryMenu"),
          QStringLiteral("loads without QML errors"), QStringLiteral("All checks passed.")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    // A sound setup prints no FAIL line anywhere.
    EXPECT_FALSE(printed.contains(QStringLiteral("FAIL")));
}

// A songs database may go without the second-chance search: the check says so and passes.
TEST_F(SetupCheckTest, TheSecondChanceSearchIsReportedNotRequired)
{
    copySkin();
    writeSettings(databases.settingsText());
    const auto [passedWithout, without] = check();
    EXPECT_TRUE(passedWithout) << without.toStdString();
    EXPECT_TRUE(without.contains(
        QStringLiteral("  note  no procedure CariPintar: a search that finds nothing gets no "
                       "second chance")))
        << without.toStdString();

    // The first run had no CariPintar and passed with a note; this script adds the procedure to
    // the same songs database before the second run.
    testdb::runSqlFile(databases.songs(), QStringLiteral(ROOMDECK_SOURCE_DIR "/sql/songs-search.sql"));
    const auto [passedWith, with] = check();
    EXPECT_TRUE(passedWith) << with.toStdString();
    EXPECT_TRUE(with.contains(QStringLiteral("  ok    procedure CariPintar present"))) << with.toStdString();
    // Once CariPintar exists, no "note" remains, so it was the only note this setup raises.
    EXPECT_FALSE(with.contains(QStringLiteral("note")));
}

TEST_F(SetupCheckTest, TheServersConnectionLimitIsReportedOncePerServer)
{
    copySkin();
    writeSettings(databases.settingsText());
    // The server's own limit is read so that the expected line can be computed: for example, 151
    // connections gives room for 30 tablets, 151 / 5 in integer division.
    const std::vector<QStringList> limit =
        testdb::query(databases.songs(), QStringLiteral("SELECT @@max_connections"));
    ASSERT_EQ(limit.size(), 1u);
    const int connections = limit[0].value(0).toInt();
    ASSERT_GT(connections, 0);
    const auto [passed, text] = check();
    EXPECT_TRUE(passed) << text.toStdString();
    // The three databases live on the tests' one server.
    const QString line =
        QStringLiteral("  ok    the server takes %1 connections at once: room for %2 tablets at 5 each")
            .arg(connections)
            .arg(connections / 5);
    // A count of exactly one means the line is not repeated, although the songs and transactions
    // databases share one server.
    EXPECT_EQ(text.count(line), 1) << text.toStdString();
}

// A port on loopback that nothing listens on.
int closedPort()
{
    // Listening on port 0 takes a free port the system picks; its number is returned once the
    // listener is gone at the end of the function.
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    return listener.port();
}

TEST_F(SetupCheckTest, EachFaultGivesItsOwnLine)
{
    // The sound settings come from the fresh databases; some cases extend them and others replace
    // them outright.
    const QString sound = databases.settingsText();
    const int nobody = closedPort();
    struct Case
    {
        const char *fault;
        QString settings; // empty: no setting.ini at all
        QString sql;      // run on the transactions database first
        bool skin;
        QString line;
    };
    // Each case breaks one thing. The wrong password is a [Database] section appended to the sound
    // settings, and the unknown host uses a reserved name that never resolves.
    const Case cases[] = {
        {"no setting.ini", QString(), QString(), true, QStringLiteral("setting.ini not found in")},
        {"a wrong password", sound + "[Database]\r\nUser=roomdeck\r\nPassword=wrong\r\n", QString(), true,
         QStringLiteral("login refused for user roomdeck")},
        {"an unreachable port",
         QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=127.0.0.1:%1\r\nDatabaseLagu=%2\r\n"
                        "[Transaksi]\r\nServerTransaksi=%3\r\nDatabaseTransaksi=%4\r\n")
             .arg(nobody)
             .arg(databases.songs(), testdb::serverAddress(), databases.transactions()),
         QString(), true,
         QStringLiteral("server 127.0.0.1 port %1 cannot be reached: connection refused").arg(nobody)},
        {"an unknown host",
         QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=no-such-host.invalid\r\nDatabaseLagu=x\r\n"
                        "[Transaksi]\r\nServerTransaksi=%1\r\nDatabaseTransaksi=%2\r\n")
             .arg(testdb::serverAddress(), databases.transactions()),
         QString(), true, QStringLiteral("host not found: no-such-host.invalid")},
        {"a database that is not there",
         QStringLiteral("[PlayerKaraoke]\r\nServerLaguHost=%1\r\nDatabaseLagu=no_such_songs\r\n"
                        "[Transaksi]\r\nServerTransaksi=%1\r\nDatabaseTransaksi=%2\r\n")
             .arg(testdb::serverAddress(), databases.transactions()),
         QString(), true, QStringLiteral("database no_such_songs not found")},
        {"a missing procedure", sound, QStringLiteral("DROP PROCEDURE ViewItemMenu;"), true,
         QStringLiteral("missing procedure ViewItemMenu")},
        {"no skin", sound, QString(), false, QStringLiteral("skin not found")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // The folder is emptied and recreated between cases, so a setting.ini or a skin from the
        // previous case cannot carry over.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        if (!c.settings.isEmpty())
            writeSettings(c.settings);
        if (c.skin)
            copySkin();
        // The transactions database lives across cases, so ViewItemMenu stays dropped for the
        // later "no skin" case; that case only needs its own FAIL line to be present.
        if (!c.sql.isEmpty())
            testdb::runSql(databases.transactions(), c.sql);

        const auto [passed, printed] = check();
        EXPECT_FALSE(passed);
        // Each fault must show as "FAIL  " followed by its own text, and the closing summary must
        // be absent.
        EXPECT_TRUE(printed.contains(QStringLiteral("FAIL  ") + c.line)) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("All checks passed."))) << printed.toStdString();
    }
}

TEST_F(SetupCheckTest, ASkinWithAnErrorIsReportedWithItsMessage)
{
    copySkin();
    writeSettings(databases.settingsText());
    QFile qml(folder.filePath(QStringLiteral("tools/gambar/main.qml")));
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QML names an unknown type; the report must carry both the "does not load:" heading and
    // the engine's message naming that type.
    qml.write("import QtQuick\nItem { width: 1280; height: 768; NoSuchType {} }\n");
    qml.close();
    const auto [passed, printed] = check();
    EXPECT_FALSE(passed);
    EXPECT_TRUE(printed.contains(QStringLiteral("does not load:"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("NoSuchType"))) << printed.toStdString();
}

} // namespace
