#include "app/tfloading.h"
#include "data/tfmodule.h"
#include "fake_platform.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LoadingWindow : ::testing::Test
{
    LoadingWindow() : module(folder.path()) {}

    std::unique_ptr<Tfloading> make()
    {
        auto window = std::make_unique<Tfloading>(module, platform, [this](Tfloading &) {
            ++created;
            return std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        });
        window->show();
        return window;
    }

    QTemporaryDir folder;
    Tfmodule module;
    FakePlatform platform;
    int created = 0;
};

TEST_F(LoadingWindow, RunsItsThreeStepsOnce)
{
    auto window = make();
    EXPECT_EQ(window->NamaPC, QStringLiteral("TABLET-07"));
    window->tmrloadingTimer();
    EXPECT_TRUE(platform.clockSyncs.isEmpty());
    EXPECT_TRUE(window->myip_address.isEmpty());

    window->tmrloadingTimer();
    EXPECT_EQ(platform.clockSyncs, QStringList{QStringLiteral("10.0.0.1")});
    EXPECT_EQ(window->myip_address, QStringLiteral("192.168.10.7"));
    EXPECT_EQ(created, 0);

    window->tmrloadingTimer();
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(window->startupTimerActive());
    ASSERT_NE(window->player(), nullptr);
    EXPECT_TRUE(window->player()->isVisible());
}

TEST_F(LoadingWindow, OnlyTheWorkstationNamedExactlyKestrelGetsAnOrdinaryWindow)
{
    for (const auto &[name, kiosk] : {std::pair{QStringLiteral("KESTREL"), false},
                                      {QStringLiteral("kestrel"), true},
                                      {QStringLiteral("KESTREL2"), true}}) {
        platform.name = name;
        auto window = make();
        for (int tick = 0; tick < 3; ++tick)
            window->tmrloadingTimer();
        const Qt::WindowFlags flags = window->player()->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), kiosk) << name.toStdString();
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), kiosk) << name.toStdString();
    }
}

TEST_F(LoadingWindow, ClosingSynchronisesTheClockTwice)
{
    auto window = make();
    window->close();
    EXPECT_EQ(platform.clockSyncs.size(), 2);
}

TEST(LinuxPlatform, ResolvesIPv4AddressesOnly)
{
    const QStringList addresses = LinuxPlatform::resolveIPv4(QStringLiteral("localhost"));
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.last(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(LinuxPlatform::resolveIPv4(QStringLiteral("no-such-host.invalid")).isEmpty());
}

} // namespace
