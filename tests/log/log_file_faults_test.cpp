#include "log/activity_log.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using roomdeck::ActivityLog;
using namespace std::chrono_literals;

namespace {

QTime noon()
{
    return QTime(12, 0, 0);
}

// What the process writes to stderr while it lives; a pipe, so that a file size limit
// set by a test does not apply to it.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (::pipe2(m_pipe, O_NONBLOCK) != 0)
            return;
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_pipe[1], STDERR_FILENO);
    }
    ~StderrCapture()
    {
        restore();
        ::close(m_pipe[0]);
    }
    QByteArray text()
    {
        restore();
        QByteArray all;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0)
            all.append(buffer, n);
        return all;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        ::close(m_pipe[1]);
        m_saved = -1;
    }
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
};

// Writes beyond the log file's present size fail with EFBIG, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// A log that stops reaching its file says so once (the journal keeps stderr), the
// program goes on, and the orderly end does not claim a complete file.
TEST(ActivityLogFaults, AFailingFileIsReportedOnceAndTheSaveSaysSo)
{
    enum class Fault { DiskFull, SyncFails };
    for (const Fault fault : {Fault::DiskFull, Fault::SyncFails}) {
        SCOPED_TRACE(fault == Fault::DiskFull ? "the disk is full" : "the disk reports an I/O error");
        QTemporaryDir dir;
        std::atomic<bool> syncFails = false;
        ActivityLog log(noon, [&](int fd) { return !syncFails && ActivityLog::syncToDisk(fd); });
        log.AddLogLine("Form Create");
        ASSERT_TRUE(log.open(dir.path() + '/'));
        const QString file = dir.path() + "/log/Log 1.txt";

        StderrCapture err;
        QString saved;
        {
            std::optional<FileSizeLimit> limit;
            if (fault == Fault::DiskFull)
                limit.emplace(QFile(file).size());
            syncFails = fault == Fault::SyncFails;
            log.AddLogLine("Kirim ", "first lost line");
            log.AddLogLine("Kirim ", "second lost line");
            saved = log.save(dir.path() + '/');
        }
        const QByteArray reported = err.text();

        EXPECT_EQ(reported.count('\n'), 1) << reported.toStdString();
        EXPECT_TRUE(reported.contains(file.toUtf8())) << reported.toStdString();
        EXPECT_TRUE(saved.isEmpty()) << saved.toStdString();
        EXPECT_TRUE(log.MemLog().contains("*12:00:00 =>Kirim second lost line"));
    }
}

// The UI thread adds lines too: it must not sit behind a worker's line that waits for a
// slow disk.
TEST(ActivityLogFaults, AddingALineNeverWaitsForAnotherThreadsDiskSync)
{
    std::promise<void> workerSyncing;
    std::promise<void> releaseDisk;
    std::shared_future<void> diskReleased = releaseDisk.get_future().share();
    std::atomic<int> syncs = 0;
    ActivityLog log(noon, [&](int) {
        if (syncs++ == 0) {
            workerSyncing.set_value();
            diskReleased.wait();
        }
        return true;
    });
    QTemporaryDir dir;
    ASSERT_TRUE(log.open(dir.path() + '/'));

    std::thread worker([&] { log.AddLogLine("WMEExecSQLC ", "on a slow disk"); });
    workerSyncing.get_future().wait();
    auto uiLine = std::async(std::launch::async, [&] { log.AddLogLine("Timer1Timer ", "tick"); });
    const bool uiDone = uiLine.wait_for(10s) == std::future_status::ready;
    releaseDisk.set_value();
    worker.join();
    uiLine.wait();

    EXPECT_TRUE(uiDone) << "the UI thread's line waited for the worker's disk sync";
    EXPECT_EQ(log.MemLog().size(), 3);
}
