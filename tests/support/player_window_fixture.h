#pragma once

#include "app/tfplayer.h"
#include "data/tfmodule.h"
#include "fake_platform.h"
#include "log/activity_log.h"
#include "scripted_player.h"
#include "settle.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A player window in a run folder of its own (setting.ini, the default skin), on fresh
// databases, with a scripted player as the room's player.
class PlayerWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testdb::serverAvailable())
            << "run through scripts/test: the private MariaDB is not started";
        copySkin();
        ASSERT_TRUE(databases.writeSettings(folder.path(), extraSettings(), transactionsServer()));
        module = std::make_unique<Tfmodule>(folder.path());
        window = std::make_unique<Tfplayer>(*module, log, platform, nullptr);
        window->state.SYS_IP = QStringLiteral("127.0.0.1");
        window->state.Sys_Port = player.port();
    }

    void TearDown() override
    {
        window.reset();
        module.reset(); // closes this test's connections before its databases are dropped
    }

    virtual QString extraSettings() const { return {}; }
    // "host:port" of the transactions server, when a test puts something in between.
    virtual QString transactionsServer() const { return {}; }

    // The default skin and its pictures, as the build puts them into a run folder.
    void copySkin()
    {
        QDir().mkpath(folder.filePath(QStringLiteral("tools/gambar")));
        const QString assets = QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/");
        for (const QString &name : QDir(assets).entryList(QDir::Files))
            QFile::copy(assets + name, folder.filePath(QStringLiteral("tools/gambar/") + name));
    }

    // `count` ticks of the preparation cycle, each run to its end.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            window->preparation.TimerPreparationTimer();
            settle();
        }
    }

    // What the last touch or tick started has finished: answers and rows applied.
    void settle() { ASSERT_TRUE(::settle(window->scope)) << "a handler still waits"; }

    // The log lines without their time stamp.
    QStringList logEntries() const
    {
        QStringList out;
        for (const QString &line : log.MemLog())
            out << (line.startsWith(QLatin1Char('*')) ? line.mid(12) : line);
        return out;
    }

    testdb::FreshDatabases databases;
    QTemporaryDir folder;
    ScriptedPlayer player;
    FakePlatform platform;
    roomdeck::ActivityLog log;
    std::unique_ptr<Tfmodule> module;
    std::unique_ptr<Tfplayer> window;
};
