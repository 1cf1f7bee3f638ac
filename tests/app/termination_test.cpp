// The real program, ended from outside: its log keeps every line, and a termination
// request runs the orderly close.
#include "app/termination_signals.h"
#include "player_window_fixture.h"
#include "test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

class RealProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testdb::serverAvailable()) << "run through scripts/test";
        const QString assets = QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/");
        QDir().mkpath(folder.filePath(QStringLiteral("tools/gambar")));
        for (const QString &name : QDir(assets).entryList(QDir::Files))
            QFile::copy(assets + name, folder.filePath(QStringLiteral("tools/gambar/") + name));
        ASSERT_TRUE(databases.writeSettings(folder.path()));
    }

    void TearDown() override
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Starts roomdeck in the run folder and waits until its window has been created.
    void startAndWaitForTheWindow()
    {
        const std::string program = ROOMDECK_BINARY_DIR "/src/roomdeck";
        const std::string where = folder.path().toStdString();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
        char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_TRUE(waitUntil([this] { return logText().contains("=>Form Create\r\n"); }, 30000))
            << "no window: " << logText().toStdString();
    }

    // Waits for the program to end; its exit status, -1 when it did not end in time.
    int waitForExit(int timeoutMs)
    {
        int status = 0;
        const bool ended = waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, timeoutMs);
        if (!ended)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    QByteArray logText() const
    {
        QFile file(folder.filePath(QStringLiteral("log/Log 1.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    template <class Condition> static bool waitUntil(Condition condition, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    testdb::FreshDatabases databases;
    QTemporaryDir folder;
    pid_t m_pid = -1;
};

TEST_F(RealProgram, AKillKeepsEveryLineWrittenBeforeIt)
{
    startAndWaitForTheWindow();
    const QByteArray before = logText();
    ::kill(m_pid, SIGKILL);
    EXPECT_EQ(waitForExit(10000), 128 + SIGKILL);
    EXPECT_TRUE(logText().startsWith("MemLog\r\n*")) << logText().toStdString();
    EXPECT_EQ(logText(), before);
    EXPECT_TRUE(logText().endsWith("=>Form Create\r\n"));
}

// Each of the system's requests to end runs the orderly close: the log's last line is
// the window's destruction, and no other log file is started.
TEST_F(RealProgram, TerminationRequestsRunTheOrderlyClose)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QDir(folder.filePath(QStringLiteral("log"))).removeRecursively();
        startAndWaitForTheWindow();
        ::kill(m_pid, signalNumber);
        EXPECT_EQ(waitForExit(10000), 0);
        const QList<QByteArray> lines = logText().split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines.at(lines.size() - 2).endsWith("=>Form Fplayer Destroy\r"))
            << logText().toStdString();
        EXPECT_EQ(QDir(folder.filePath(QStringLiteral("log"))).entryList(QDir::Files).size(), 1);
    }
}

// The same request to a paired tablet, in this process: the room's player hears
// goodbye as when the window is closed, twice at the close and once more at the end.
using PairedTabletEnded = PlayerWindowFixture;

TEST_F(PairedTabletEnded, ATerminationSignalSaysGoodbyeToThePlayer)
{
    window->state.perintahSucces = 1;
    window->show();
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &TerminationSignals::endProgram);
    ASSERT_EQ(::raise(SIGTERM), 0);
    for (int i = 0; i < 200 && window->isVisible(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(window->isVisible());
    settle();
    EXPECT_EQ(player.commands(), (QStringList{QStringLiteral("GI#"), QStringLiteral("GI#")}));
    window.reset();
    EXPECT_EQ(player.commands().size(), 3);
    QFile saved(folder.filePath(QStringLiteral("log/Log 1.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.endsWith("=>Form Fplayer Destroy\r\n")) << text.toStdString();
}

} // namespace
