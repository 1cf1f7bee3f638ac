/*
 * Tests Tfloading, the start-up window that works through timer ticks: it synchronises the clock,
 * learns its own address, then creates the player window through a factory the test supplies. The
 * fixture pairs a Tfmodule over a temporary folder with a FakePlatform, whose name the tests set
 * and whose clock syncs they read back, and counts factory calls in created. Each direct call to
 * tmrloadingTimer is one tick. The Linux tests use the real platform with a StuckResolver, which
 * shows that the address lookup does not hold the UI thread.
 */
#include "app/tfloading.h"
#include "data/tfmodule.h"
#include "fake_platform.h"
#include "stuck_resolver.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct LoadingWindow : ::testing::Test
{
    // module is built from folder.path(), so folder must be declared before module to be
    // constructed first, as it is.
    LoadingWindow() : module(folder.path()) {}

    std::unique_ptr<Tfloading> make()
    {
        // The factory counts its calls and returns a frameless, stay-on-top widget; Tfloading then
        // sets the flags by workstation name, as the next test shows.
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
    // The name is compared exactly and with case: both "kestrel" and "KESTREL2" get the frameless,
    // stay-on-top flags.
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
    // Closing syncs twice even though no tick ran.
    EXPECT_EQ(platform.clockSyncs.size(), 2);
}

// The machine itself, but for its name (which only the test's resolver knows) and the
// clock synchronisation (no time client is started).
struct NamedLinuxPlatform : LinuxPlatform
{
    QString computerName() override { return QStringLiteral("tablet.room.test"); }
    void startClockSync(const QString &) override {}
    QFuture<QString> hostIPv4Address() override
    {
        // The real lookup's future is kept so the test can wait for it after releasing the
        // resolver.
        lookup = LinuxPlatform::hostIPv4Address();
        return lookup;
    }
    QFuture<QString> lookup;
};

// The second tick starts the lookup of the tablet's own address and goes on; the address
// is taken when it comes, unless the lookup's limit passed first.
TEST(LoadingWindowOnLinux, LooksUpItsOwnAddressWithoutHoldingTheUiThread)
{
    for (const auto &[expired, address] :
         {std::pair{false, QStringLiteral("127.0.0.1")}, {true, QString()}}) {
        QTemporaryDir folder;
        Tfmodule module(folder.path());
        NamedLinuxPlatform platform;
        StuckResolver resolver;
        // Were the lookup made on this thread, only this would end it.
        std::thread rescue([&resolver] { resolver.releaseUnlessReleasedWithin(std::chrono::seconds(3)); });
        Tfloading window(module, platform, [](Tfloading &) { return std::unique_ptr<QWidget>(); });
        window.tmrloadingTimer();
        window.tmrloadingTimer();
        // Unreleased here means the second tick returned while the lookup was still blocked.
        EXPECT_FALSE(resolver.released()) << "the second tick waited for the lookup";
        EXPECT_TRUE(window.myip_address.isEmpty());
        // Expiring before the answer arrives makes the late answer be ignored, which leaves the
        // address empty.
        if (expired)
            window.ownAddressLookupExpired();
        resolver.release();
        rescue.join();
        platform.lookup.waitForFinished();
        // Posted events are flushed so that any continuation queued on this thread runs before the
        // check.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.myip_address, address) << "expired " << expired;
    }
}

TEST(LinuxPlatform, ResolvesIPv4AddressesOnly)
{
    const QStringList addresses = LinuxPlatform::resolveIPv4(QStringLiteral("localhost")).result();
    ASSERT_FALSE(addresses.isEmpty());
    // localhost may resolve to several addresses; only the last one is pinned to 127.0.0.1.
    EXPECT_EQ(addresses.last(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(LinuxPlatform::resolveIPv4(QStringLiteral("no-such-host.invalid")).result().isEmpty());
}

} // namespace
