/*
 * Runs ThreadDataCari, which takes requests through ExecSQLC and ExecSQLTransaksi, against fresh
 * songs and transaction databases, checking the signals it emits and what it writes to the
 * activity log. Results come back as categoriesReady, carrying the caller's selector and the rows,
 * or as commandDone. A failed request emits nothing and adds a log line.
 */
#include "data/call_texts.h"
#include "data/tfmodule.h"
#include "data/thread_data_cari.h"
#include "log/activity_log.h"
#include "signal_wait.h"
#include "test_database.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ThreadDataCariTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testdb::serverAvailable())
            << "run through scripts/test: the private MariaDB is not started";
        ASSERT_TRUE(databases.writeSettings(folder.path()));
        module = std::make_unique<Tfmodule>(folder.path());
        worker = std::make_unique<ThreadDataCari>(*module, log);
    }

    void TearDown() override
    {
        // The worker goes first because it was built on the module.
        worker.reset();
        module->releaseThreadConnections();
    }

    // True when any log line's message, after its time prefix, begins with start.
    bool logHas(const QString &start) const
    {
        for (const QString &line : log.MemLog())
            if (line.mid(12).startsWith(start)) // after "*hh:mm:ss =>"
                return true;
        return false;
    }

    testdb::FreshDatabases databases;
    QTemporaryDir folder;
    roomdeck::ActivityLog log;
    std::unique_ptr<Tfmodule> module;
    std::unique_ptr<ThreadDataCari> worker;
};

TEST_F(ThreadDataCariTest, ListRequestsRunInOrderWithTheirOwnSelector)
{
    // A second procedure that lists nothing, to tell the two outcomes apart.
    testdb::runSql(databases.songs(),
                   QStringLiteral("CREATE PROCEDURE NoKategori() SELECT golongan, idgolongan "
                                  "FROM (SELECT 'x' AS golongan, 1 AS idgolongan) t WHERE 1=0;"));
    QSignalSpy ready(worker.get(), &ThreadDataCari::categoriesReady);
    // Selectors 3 and 4 come back as the first signal argument, in the order the requests were
    // sent, so each list can be matched to its request.
    worker->ExecSQLC(calltext::ViewKategori(), 3);
    worker->ExecSQLC(QStringLiteral("NoKategori();"), 4);
    ASSERT_TRUE(waitForSignals(ready, 2));

    const auto first = ready.at(0).at(1).value<QVector<CategoryRow>>();
    EXPECT_EQ(ready.at(0).at(0).toInt(), 3);
    // The fresh songs database lists 12 categories, the first with idgolongan 1.
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first.front().idgolongan, 1);
    EXPECT_FALSE(first.front().golongan.isEmpty());
    EXPECT_EQ(ready.at(1).at(0).toInt(), 4);
    EXPECT_TRUE(ready.at(1).at(1).value<QVector<CategoryRow>>().isEmpty());
    EXPECT_EQ(log.MemLog().size(), 1); // only "MemLog": nothing failed
}

TEST_F(ThreadDataCariTest, AFailedRequestIsLoggedAndTheNextOneStillRuns)
{
    QSignalSpy ready(worker.get(), &ThreadDataCari::categoriesReady);
    QSignalSpy done(worker.get(), &ThreadDataCari::commandDone);
    worker->ExecSQLC(QStringLiteral("NoSuchProcedure;"), 3);
    worker->ExecSQLTransaksi(QStringLiteral("NoSuchCaller('VIP 3',1);"), 1);
    worker->ExecSQLTransaksi(calltext::Caller(QStringLiteral("VIP 3"), 1), 1);
    // Only the third request succeeds, so one commandDone is awaited; the two failures leave just
    // their log lines.
    ASSERT_TRUE(waitForSignals(done));

    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(logHas(QStringLiteral("WMEExecSQLC ")));
    EXPECT_TRUE(logHas(QStringLiteral("WMEExecSQLTransaksi ")));
}

TEST_F(ThreadDataCariTest, AStoppedWorkerEndsAndDropsLaterRequests)
{
    QSignalSpy ready(worker.get(), &ThreadDataCari::categoriesReady);
    worker->requestStop();
    EXPECT_TRUE(worker->waitStopped(20000));
    worker->ExecSQLC(calltext::ViewKategori(), 3);
    // Lets any queued signal be delivered before the count is checked, so a dropped request is
    // told apart from a late one.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 0);
}

} // namespace
