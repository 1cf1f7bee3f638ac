// The readiness and watchdog messages reach a service manager's notification socket: a
// real datagram socket standing in for systemd's, read as systemd reads it.
#include "app/service_notifier.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A bound, non-blocking Unix datagram socket in a temporary folder, which the notifier reaches
// through NOTIFY_SOCKET; the folder and its socket file go away with the object.
class NotificationSocket
{
public:
    NotificationSocket()
    {
        m_path = m_dir.filePath(QStringLiteral("notify")).toStdString();
        // SOCK_NONBLOCK lets messages() stop at the first empty read instead of blocking until
        // another datagram arrives.
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", m_path.c_str());
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    }
    ~NotificationSocket() { ::close(m_fd); }

    bool bound() const { return m_bound; }
    QByteArray path() const { return QByteArray::fromStdString(m_path); }

    // Every message waiting, in order.
    QList<QByteArray> messages()
    {
        QList<QByteArray> out;
        char buffer[256];
        // The loop ends when recv returns -1 on an empty queue or 0; each datagram of up to 256
        // bytes becomes one entry, so the order of sends is kept.
        for (ssize_t n; (n = ::recv(m_fd, buffer, sizeof buffer, 0)) > 0;)
            out << QByteArray(buffer, int(n));
        return out;
    }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    int m_fd = -1;
    bool m_bound = false;
};

// Sets an environment variable for one test and puts the old state back.
class ScopedEnv
{
public:
    // m_had is read before anything changes so the destructor can tell an unset variable from one
    // set to an empty value; a null value means unset it for the test.
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(ServiceNotifier, ReportsReadyThenFeedsTheWatchdogFromTheEventLoop)
{
    NotificationSocket manager;
    ASSERT_TRUE(manager.bound());
    const ScopedEnv socket("NOTIFY_SOCKET", manager.path());
    // A 0.3 s watchdog: fed every 0.1 s.
    const ScopedEnv period("WATCHDOG_USEC", "300000");

    ServiceNotifier notifier;
    ASSERT_TRUE(notifier.active());
    // WATCHDOG_USEC of 300000 µs is 300 ms, and the notifier's interval comes out at a third of
    // it, 100 ms.
    EXPECT_EQ(notifier.intervalMs(), 100);
    notifier.ready();
    // ready() sends READY=1 and then at once a first WATCHDOG=1, read back here in that order.
    EXPECT_EQ(manager.messages(), (QList<QByteArray>{"READY=1", "WATCHDOG=1"}));

    // 350 ms at a 100 ms interval gives about three feeds; only two are required, to allow for
    // timer slack.
    QTest::qWait(350);
    const QList<QByteArray> fed = manager.messages();
    EXPECT_GE(fed.size(), 2) << "the timer did not feed the watchdog";
    for (const QByteArray &message : fed)
        EXPECT_EQ(message, "WATCHDOG=1");
}

TEST(ServiceNotifier, StaysSilentOutsideAService)
{
    const ScopedEnv socket("NOTIFY_SOCKET", QByteArray());
    const ScopedEnv period("WATCHDOG_USEC", QByteArray());
    ServiceNotifier notifier;
    EXPECT_FALSE(notifier.active());
    // With neither variable set the interval falls back to the default, and ready() must return
    // without sending anything.
    EXPECT_EQ(notifier.intervalMs(), ServiceNotifier::DefaultIntervalMs);
    notifier.ready();
}

} // namespace
