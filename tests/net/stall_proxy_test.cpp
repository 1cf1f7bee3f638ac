// The stalling proxy of the test support, against a real echo peer and the private MariaDB.
#include "net/tcp_listener.h"
#include "stall_proxy.h"
#include "test_database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A loopback peer that sends back what it reads, closes a connection whose client has
// finished, and can speak first on every connection it holds.
class EchoServer
{
public:
    // Port 0 lets the kernel choose a free port, which port() then reports. The thread starts only
    // after listening, so run() always polls a listening fd.
    EchoServer()
    {
        m_listener.listen(QStringLiteral("127.0.0.1"), 0);
        m_thread = std::thread([this] { run(); });
    }
    // run() checks m_stop once per pass, and each pass waits at most 20 ms in poll, so join
    // returns soon after.
    ~EchoServer()
    {
        m_stop = true;
        m_thread.join();
    }

    int port() const { return m_listener.port(); }
    int connections() const { return m_connections.load(); }
    // run() swaps the bytes out on its next pass and sends them once to each connection open at
    // that moment. Connections accepted later do not get them.
    void sayToAll(const std::string &bytes)
    {
        std::lock_guard lock(m_mutex);
        m_say = bytes;
    }

private:
    void run()
    {
        // Resetting or destroying a UniqueFd closes its connection, so leaving run() closes every
        // connection still held.
        std::vector<net::UniqueFd> open;
        while (!m_stop) {
            // fds[0] is the listener and fds[i + 1] belongs to open[i]. This pairing holds because
            // open changes only after the loop below.
            std::vector<pollfd> fds{{m_listener.fd(), POLLIN, 0}};
            for (const net::UniqueFd &fd : open)
                fds.push_back({fd.get(), POLLIN, 0});
            ::poll(fds.data(), fds.size(), 20);
            std::string say;
            {
                std::lock_guard lock(m_mutex);
                say.swap(m_say);
            }
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (!say.empty())
                    ::send(open[i].get(), say.data(), say.size(), MSG_NOSIGNAL);
                if (!(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[4096];
                // One recv per pass. A result of 0 (the client has finished) or an error closes
                // this side via reset, and the loop moves on.
                const ssize_t n = ::recv(open[i].get(), buffer, sizeof buffer, 0);
                if (n > 0)
                    ::send(open[i].get(), buffer, std::size_t(n), MSG_NOSIGNAL);
                else
                    open[i].reset();
            }
            // Closed entries are removed only after the loop, so indices into fds stay aligned
            // with open while it runs.
            std::erase_if(open, [](const net::UniqueFd &fd) { return !fd.valid(); });
            if (fds[0].revents & POLLIN) {
                // Takes every pending connection in one pass, stopping when accept returns an
                // invalid fd.
                for (net::UniqueFd fd = m_listener.accept(); fd.valid(); fd = m_listener.accept()) {
                    open.push_back(std::move(fd));
                    ++m_connections;
                }
            }
        }
    }

    net::TcpListener m_listener;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    std::string m_say;
    std::thread m_thread;
};

// What a client saw on its connection during a while.
struct Seen
{
    std::string bytes;
    bool closed = false; // orderly end of stream
    int error = 0;       // e.g. ECONNRESET
};

// A plain client connection to the proxy.
class Peer
{
public:
    explicit Peer(int port)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_fd.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        connected = ::connect(m_fd.get(), reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    }

    void send(const std::string &bytes) { ::send(m_fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Half-close: the other side sees the end of the stream, while this side can still read
    // replies.
    void finishSending() { ::shutdown(m_fd.get(), SHUT_WR); }

    // Everything that arrives within `ms`, or until `expected` bytes have come.
    Seen watch(int ms, std::size_t expected = SIZE_MAX)
    {
        Seen seen;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        // Stops once expected bytes have come, on an orderly end, on an error, or at the deadline.
        // With the default SIZE_MAX it reads until close or the deadline.
        while (seen.bytes.size() < expected && !seen.closed && !seen.error) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                break;
            pollfd p{m_fd.get(), POLLIN, 0};
            // On a poll timeout or interruption the loop goes round again, and the remaining time
            // is worked out afresh from end.
            if (::poll(&p, 1, int(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(m_fd.get(), buffer, sizeof buffer, 0);
            if (n > 0)
                seen.bytes.append(buffer, std::size_t(n));
            else if (n == 0)
                seen.closed = true;
            else
                seen.error = errno;
        }
        return seen;
    }

    bool connected = false;

private:
    net::UniqueFd m_fd;
};

// QuietMs is how long silence is watched to count as "held". ArrivalMs is the most time allowed
// for bytes that should come.
constexpr int QuietMs = 300;
constexpr int ArrivalMs = 5000;

TEST(StallProxy, ForwardsEveryConnectionToTheTargetBothWays)
{
    EchoServer echo;
    StallProxy proxy(QStringLiteral("127.0.0.1"), echo.port());
    Peer first(proxy.port());
    Peer second(proxy.port());
    ASSERT_TRUE(first.connected && second.connected);

    second.send("beta");
    first.send("alpha");
    // Each peer gets back only its own bytes, which shows the two connections are routed
    // separately: 5 bytes for "alpha", 4 for "beta".
    EXPECT_EQ(first.watch(ArrivalMs, 5).bytes, "alpha");
    EXPECT_EQ(second.watch(ArrivalMs, 4).bytes, "beta");
    // Larger than the proxy's buffers and the socket buffers together.
    const std::string large(3 * 1024 * 1024, 'x');
    // 3 MiB cannot fit in the buffers, so send blocks until echoed bytes are read. Sending from
    // another thread while this one reads keeps both directions from filling and waiting on each
    // other.
    std::thread writer([&] { first.send(large); });
    const Seen back = first.watch(20000, large.size());
    writer.join();
    EXPECT_EQ(back.bytes.size(), large.size());
    // One target connection per client connection: two accepted by the proxy, two seen by the echo
    // peer.
    EXPECT_EQ(proxy.accepted(), 2);
    EXPECT_EQ(echo.connections(), 2);
}

TEST(StallProxy, TheEndOfOneSideReachesTheOtherAfterTheBytesBeforeIt)
{
    EchoServer echo;
    StallProxy proxy(QStringLiteral("127.0.0.1"), echo.port());
    Peer peer(proxy.port());
    peer.send("bye");
    peer.finishSending();
    // The echo peer answers, sees the end and closes; the client sees both, in that order.
    const Seen seen = peer.watch(ArrivalMs);
    EXPECT_EQ(seen.bytes, "bye");
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.error, 0);
}

struct StallCase
{
    const char *name;
    bool connectBeforeStall;
    bool targetSpeaks; // otherwise the client does, and the echo answers
};

TEST(StallProxy, AStallHoldsOldAndNewConnectionsOpenAndSilentUntilResumed)
{
    // The three cases cover a held client-to-target direction on a connection made before or
    // during the stall, and a held target-to-client direction.
    const StallCase cases[] = {
        {"client speaks on a connection made before the stall", true, false},
        {"client speaks on a connection made during the stall", false, false},
        {"target speaks during the stall", true, true},
    };
    for (const StallCase &c : cases) {
        SCOPED_TRACE(c.name);
        EchoServer echo;
        StallProxy proxy(QStringLiteral("127.0.0.1"), echo.port());
        std::unique_ptr<Peer> peer;
        if (c.connectBeforeStall) {
            peer = std::make_unique<Peer>(proxy.port());
            peer->send("hi");
            // The echo coming back before the stall shows the proxy had already joined this
            // connection to the target.
            ASSERT_EQ(peer->watch(ArrivalMs, 2).bytes, "hi"); // joined to the target
        }
        proxy.stall();
        EXPECT_TRUE(proxy.isStalled());
        if (!peer)
            peer = std::make_unique<Peer>(proxy.port());
        // The kernel's listen backlog completes the handshake even while the proxy is stalled.
        ASSERT_TRUE(peer->connected); // the kernel still takes new connections
        if (c.targetSpeaks)
            echo.sayToAll("news");
        else
            peer->send("ping");

        // For QuietMs nothing may arrive, and the connection must be neither closed nor reset.
        const Seen during = peer->watch(QuietMs);
        EXPECT_EQ(during.bytes, "");
        EXPECT_FALSE(during.closed);
        EXPECT_EQ(during.error, 0);

        proxy.resume();
        EXPECT_FALSE(proxy.isStalled());
        const std::string expected = c.targetSpeaks ? "news" : "ping";
        // After resume, the held bytes arrive in full and the connection stays open.
        const Seen after = peer->watch(ArrivalMs, expected.size());
        EXPECT_EQ(after.bytes, expected);
        EXPECT_FALSE(after.closed);
    }
}

TEST(StallProxy, ItsEndClosesItsConnectionsAlsoWhileStalled)
{
    EchoServer echo;
    std::unique_ptr<Peer> peer;
    {
        StallProxy proxy(QStringLiteral("127.0.0.1"), echo.port());
        peer = std::make_unique<Peer>(proxy.port());
        peer->send("x");
        ASSERT_EQ(peer->watch(ArrivalMs, 1).bytes, "x");
        proxy.stall();
    }
    const Seen seen = peer->watch(ArrivalMs);
    // Either an orderly close or an error such as a reset counts as closed.
    EXPECT_TRUE(seen.closed || seen.error != 0);
}

// A MariaDB session through the proxy: an existing one and one opened during a stall
// both get their answers once it is resumed, and only then.
TEST(StallProxy, MariaDbSessionsGoThroughAndWaitOutAStall)
{
    ASSERT_TRUE(testdb::serverAvailable()) << "run through scripts/test: the private MariaDB is not started";
    StallProxy proxy(testdb::host(), testdb::port());

    // Each name registers its own QSqlDatabase connection. Connect and read timeouts of 20 s
    // exceed QuietMs, so a stalled session waits instead of failing.
    const auto open = [&](const QString &name) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(proxy.port());
        db.setUserName(testdb::appUser());
        db.setPassword(testdb::appPassword());
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=20;MYSQL_OPT_READ_TIMEOUT=20"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    };
    // Returns the first column of the first row, or an empty string after the EXPECT records the
    // failure.
    const auto answer = [](QSqlDatabase db, const QString &sql) {
        QSqlQuery query(db);
        const bool ok = query.exec(sql) && query.next();
        EXPECT_TRUE(ok) << query.lastError().text().toStdString();
        return ok ? query.value(0).toString() : QString();
    };

    {
        QSqlDatabase existing = open(QStringLiteral("stall-proxy-existing"));
        EXPECT_EQ(answer(existing, QStringLiteral("SELECT 6 * 7")), QStringLiteral("42"));

        // The thread sleeps QuietMs, then records the time and resumes. resumedAt is captured by
        // reference, so each thread is joined before the variable is read or reused.
        const auto resumedLater = [&](Clock::time_point &resumedAt) {
            return std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(QuietMs));
                resumedAt = Clock::now();
                proxy.resume();
            });
        };

        Clock::time_point resumedAt;
        proxy.stall();
        std::thread resumer = resumedLater(resumedAt);
        // The query cannot complete while the proxy is stalled. answeredAt being no earlier than
        // resumedAt shows the answer came only after resume.
        EXPECT_EQ(answer(existing, QStringLiteral("SELECT 'after the stall'")),
                  QStringLiteral("after the stall"));
        const Clock::time_point answeredAt = Clock::now();
        resumer.join();
        EXPECT_GE(answeredAt, resumedAt);

        proxy.stall();
        resumer = resumedLater(resumedAt);
        // Opening during the stall is held too, and the connect timeout covers the wait.
        QSqlDatabase opened = open(QStringLiteral("stall-proxy-opened"));
        // CURRENT_USER() gives "user@host", and section keeps the part before '@'.
        EXPECT_EQ(answer(opened, QStringLiteral("SELECT CURRENT_USER()")).section(QLatin1Char('@'), 0, 0),
                  testdb::appUser());
        const Clock::time_point openedAt = Clock::now();
        resumer.join();
        EXPECT_GE(openedAt, resumedAt);
        // The connections are closed, and their handles leave scope, before removeDatabase, so
        // neither name is still in use when it is removed.
        existing.close();
        opened.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stall-proxy-existing"));
    QSqlDatabase::removeDatabase(QStringLiteral("stall-proxy-opened"));
}

} // namespace
