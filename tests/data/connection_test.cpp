/*
 * Runs the tablet module's connections against a scratch database on a private MariaDB server,
 * covering quoting of text, session mode, reuse and reopening of connections, per-thread
 * connections and the retry rule of a DbChannel. Each test gets a Tfmodule built from a
 * setting.ini that points both the songs and the transaction connections at a database named after
 * the process id. A connection is opened by Connected, ConnectedTransaksi or ConnectedAuthen and
 * queried through DbQuery. A failed open does not throw and leaves the connection closed, so the
 * next call tries again.
 */
#include "async/scope.h"
#include "data/db_channel.h"
#include "data/db_error.h"
#include "data/db_query.h"
#include "data/sql_text.h"
#include "data/tfmodule.h"
#include "settle.h"
#include "stall_proxy.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A tablet module pointed at a scratch database of the private server.
class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testdb::serverAvailable())
            << "run through scripts/test: the private MariaDB is not started";
        // The process id gives each test process its own database name; the single row of guard is
        // what the injection test checks is still there.
        database = QStringLiteral("t_conn_%1").arg(QCoreApplication::applicationPid());
        testdb::runSql(QString(),
                       QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1;"
                                      "CREATE TABLE %1.guard (x INT); INSERT INTO %1.guard VALUES (1);")
                           .arg(database));
        QFile ini(folder.filePath(QStringLiteral("setting.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[PlayerKaraoke]\nServerLaguHost=%1\nDatabaseLagu=%2\n"
                                 "[Transaksi]\nServerTransaksi=%1\nDatabaseTransaksi=%2\n")
                      .arg(testdb::serverAddress(), database)
                      .toUtf8());
        ini.close();
        module = std::make_unique<Tfmodule>(folder.path());
    }

    void TearDown() override
    {
        // This thread's connections are released before the database is dropped, so the drop does
        // not run under a session the module still holds open.
        if (module)
            module->releaseThreadConnections();
        testdb::runSql(QString(), QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(database));
    }

    QString selectOne(DbConnection &connection, const QString &expression)
    {
        DbQuery query(connection);
        // The alias v lets the result be read by name whatever the expression is; a query that
        // returns no row fails the expectation.
        query.exec(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS v"));
        EXPECT_TRUE(query.next());
        return query.value(QStringLiteral("v")).toString();
    }

    QTemporaryDir folder;
    QString database;
    std::unique_ptr<Tfmodule> module;
};

TEST_F(ConnectionTest, QuotedTextReachesTheServerUnchanged)
{
    // Each value must come back from the server equal to what went in: quotes, backslashes
    // (literal under NO_BACKSLASH_ESCAPES, checked below), an embedded NUL, CR LF, Ctrl-Z,
    // non-Latin text and a character outside the Basic Multilingual Plane.
    const QString hostile[] = {
        QStringLiteral("plain"),
        QStringLiteral("it's"),
        QStringLiteral("back\\slash"),
        QStringLiteral("\\'"),
        QStringLiteral("trailing\\"),
        QStringLiteral("''quotes''"),
        QString(QStringLiteral("nul") + QChar(0) + QStringLiteral("inside")),
        QStringLiteral("line\r\nbreak"),
        QString(QStringLiteral("ctrl") + QChar(0x1A) + QStringLiteral("z")),
        QStringLiteral("\u5927\u6D77 \uBC14\uB2E4 \u6D77"),
        QStringLiteral("\U0001F3A4 mic"),
        QStringLiteral("\\n\\t\\0\\%\\_"),
    };
    module->Connected();
    for (const QString &text : hostile)
        EXPECT_EQ(selectOne(module->AdoConn, sqltext::quoted(text)), text) << text.toStdString();
}

TEST_F(ConnectionTest, InjectionAttemptsRunNoSecondStatement)
{
    const QString attempts[] = {
        QStringLiteral("x'; DROP TABLE guard; -- "),
        QStringLiteral("\\'; DROP TABLE guard; -- "),
        QStringLiteral("\\\\'; DROP TABLE guard; #"),
    };
    module->Connected();
    for (const QString &text : attempts) {
        // If the text broke out of its literal, the DROP would remove guard and the count query
        // after it would no longer return its one row.
        EXPECT_EQ(selectOne(module->AdoConn, sqltext::quoted(text)), text) << text.toStdString();
        EXPECT_EQ(testdb::query(database, QStringLiteral("SELECT COUNT(*) FROM guard")).size(), 1u);
    }
    // Every connection of the tablet gets the same session mode.
    module->ConnectedTransaksi();
    module->ConnectedAuthen();
    for (DbConnection *connection : {&module->AdoConn, &module->ADOTransaksi})
        EXPECT_TRUE(selectOne(*connection, QStringLiteral("@@SESSION.sql_mode"))
                        .contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
}

TEST_F(ConnectionTest, AnOpenConnectionIsUsedWithoutRebuildingIt)
{
    module->Connected();
    ASSERT_TRUE(module->AdoConn.isOpen());
    const QString id = selectOne(module->AdoConn, QStringLiteral("CONNECTION_ID()"));
    // A changed setting must not touch an open connection: the same CONNECTION_ID and the scratch
    // database afterwards show that Connected returned without reconnecting.
    module->DatabaseLagu = QStringLiteral("does_not_exist");
    module->Connected();
    EXPECT_EQ(selectOne(module->AdoConn, QStringLiteral("CONNECTION_ID()")), id);
    EXPECT_EQ(selectOne(module->AdoConn, QStringLiteral("DATABASE()")), database);
}

TEST_F(ConnectionTest, FailuresToOpenAreQuietAndRetriedOnTheNextCall)
{
    module->DatabaseLagu = QStringLiteral("does_not_exist");
    module->Connected();
    EXPECT_FALSE(module->AdoConn.isOpen());
    DbQuery query(module->AdoConn);
    EXPECT_THROW(query.call(QStringLiteral("ViewKategori;")), DbError);

    module->UserTransaksi = QStringLiteral("nobody");
    module->ConnectedTransaksi();
    EXPECT_FALSE(module->ADOTransaksi.isOpen());

    // No failure state blocks the retry: restoring the name is enough for the next Connected to
    // open.
    module->DatabaseLagu = database;
    module->Connected();
    EXPECT_TRUE(module->AdoConn.isOpen());
}

TEST_F(ConnectionTest, AuthentificationAlwaysNamesItsOwnDatabase)
{
    // The fixed database must exist on the server for the open to succeed; DATABASE() then shows
    // it is used rather than the scratch database named in setting.ini.
    testdb::runSql(QString(), QStringLiteral("CREATE DATABASE IF NOT EXISTS authentification;"));
    module->ConnectedAuthen();
    ASSERT_TRUE(module->AdoAuthen.isOpen());
    EXPECT_EQ(selectOne(module->AdoAuthen, QStringLiteral("DATABASE()")), QStringLiteral("authentification"));
}

TEST_F(ConnectionTest, AStoppedServerLeavesTheConnectionClosedUntilItIsBack)
{
    testdb::stopServer();
    module->Connected();
    EXPECT_FALSE(module->AdoConn.isOpen());
    testdb::startServer();
    module->Connected();
    ASSERT_TRUE(module->AdoConn.isOpen());
    EXPECT_EQ(selectOne(module->AdoConn, QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(ConnectionTest, ALostConnectionIsReopenedByTheNextEnsureOpen)
{
    module->Connected();
    ASSERT_EQ(selectOne(module->AdoConn, QStringLiteral("1")), QStringLiteral("1"));
    testdb::restartServer();

    // The query that meets the dead session fails, as any failing query does ...
    DbQuery query(module->AdoConn);
    EXPECT_THROW(query.exec(QStringLiteral("SELECT 1")), DbError);
    EXPECT_FALSE(module->AdoConn.isOpen());
    // ... and the next caller gets a fresh session with the same settings.
    module->Connected();
    ASSERT_TRUE(module->AdoConn.isOpen());
    // The sql_mode check shows the session setup is applied again on reopen, not only on the first
    // open.
    EXPECT_TRUE(selectOne(module->AdoConn, QStringLiteral("@@SESSION.sql_mode"))
                    .contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
}

TEST_F(ConnectionTest, EachThreadQueriesOnItsOwnConnection)
{
    module->Connected();
    const QString mainId = selectOne(module->AdoConn, QStringLiteral("CONNECTION_ID()"));
    QString workerId;
    bool workerOpen = false;
    // AdoConn used on the worker thread is that thread's own connection: Connected opens it there,
    // and the worker closes its query and releases it before the thread ends.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        module->Connected();
        workerOpen = module->AdoConn.isOpen();
        DbQuery query(module->AdoConn);
        query.exec(QStringLiteral("SELECT CONNECTION_ID() AS v"));
        if (query.next())
            workerId = query.value(QStringLiteral("v")).toString();
        query.close();
        module->releaseThreadConnections();
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_TRUE(workerOpen);
    EXPECT_FALSE(workerId.isEmpty());
    EXPECT_NE(workerId, mainId);
    EXPECT_EQ(selectOne(module->AdoConn, QStringLiteral("CONNECTION_ID()")), mainId);
}

// One read on a channel, its rows' first value written to `value`.
QCoro::Task<> readFirstValue(DbChannel *channel, QString statement, QString *value)
{
    // The statement is taken by value so it stays alive across the co_await.
    DbResult rows = co_await channel->exec(std::move(statement));
    if (rows.next())
        *value = rows.value(QStringLiteral("v")).toString();
}

// A read whose connection is lost under it runs once more on a fresh one, but never
// one that its own time limit cut: it would only keep the guest waiting as long again
// and load a struggling server twice.
TEST_F(ConnectionTest, AChannelRunsALostReadAgainOnlyBeforeItsLimit)
{
    struct Case
    {
        const char *what;
        QString statement;
        bool cutByProxy; // the proxy drops the answer; else the statement outlives the limit
        int runs;
        QString value; // empty: the read fails
    };
    const Case cases[] = {
        {"cut by the statement's limit", QStringLiteral("SELECT SLEEP(3) AS v"), false, 1, QString()},
        {"connection lost before the limit", QStringLiteral("SELECT 7 AS v"), true, 2, QStringLiteral("7")},
    };
    // The proxy sits between the module and the test server, so a statement's answer can be
    // dropped after the server has already run it.
    StallProxy proxy(testdb::host(), testdb::port());
    // Set before anything opens AdoConn in this test, so the channel's session goes through the
    // proxy; the 500 ms limit is what SLEEP(3) outlives.
    module->ServerLaguHost = proxy.address();
    module->AdoConn.setLimits(15, std::chrono::milliseconds(500));
    roomdeck::Scope scope;
    DbChannel channel(module->AdoConn, scope, "db-test");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const testdb::ServerLog log;
        if (c.cutByProxy)
            proxy.cutAt(c.statement.toUtf8(), StallProxy::Cut::AfterAnswer);
        QString value;
        // A read expected to succeed must not throw: the catch only accepts a failure when c.value
        // is empty.
        try {
            finish(readFirstValue(&channel, c.statement, &value));
        } catch (const DbError &e) {
            EXPECT_TRUE(c.value.isEmpty()) << e.what();
        }
        EXPECT_EQ(value, c.value);
        // The server log holds the statement twice when the dropped answer was retried and once
        // when the time limit cut it.
        EXPECT_EQ(log.statements().filter(c.statement).size(), c.runs);
    }
}

} // namespace
