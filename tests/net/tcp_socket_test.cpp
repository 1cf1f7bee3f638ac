/*
 * Tests net::TcpSocket against a net::TcpListener on loopback. Every wait takes a limit in
 * milliseconds. Each failure throws net::SocketError, whose osError() is the OS code: ETIMEDOUT
 * for a silent peer, 0 for an orderly close, ECONNREFUSED for a closed port, and ENOTCONN for
 * writing on a closed socket. A write far larger than the socket buffers must arrive byte for
 * byte.
 */
#include "net/socket_error.h"
#include "net/tcp_listener.h"
#include "net/tcp_socket.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace {

// Returns -1 when nothing was thrown, so "no throw" is told apart from a SocketError with code 0.
// Other exception types pass through.
int osErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const net::SocketError &e) {
        return e.osError();
    }
    return -1;
}

// The accepted end of a connection, waiting for it as a blocking server would.
net::UniqueFd acceptOne(net::TcpListener &listener)
{
    // Waits up to 10 s for a pending connection. The tests check the returned fd with valid().
    pollfd p{listener.fd(), POLLIN, 0};
    ::poll(&p, 1, 10000);
    return listener.accept();
}

} // namespace

TEST(TcpSocket, WaitsAreLimitedAndReportTheOsCode)
{
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    net::TcpSocket socket;
    // The connect completes before any accept, because the backlog takes it.
    socket.connectTo(QStringLiteral("127.0.0.1"), listener.port(), 1000);
    ASSERT_TRUE(socket.isOpen());
    // Connected (the backlog took it) but nobody speaks.
    EXPECT_EQ(osErrorOf([&] { socket.readSome(50); }), ETIMEDOUT);

    net::UniqueFd peer = acceptOne(listener);
    ASSERT_TRUE(peer.valid());
    ::send(peer.get(), "ab", 2, 0);
    EXPECT_EQ(socket.readSome(1000), QByteArray("ab"));
    // Closing the accepted end makes the next read see an orderly end of stream.
    peer.reset();
    // An orderly close by the peer is a failure with no OS error behind it.
    EXPECT_EQ(osErrorOf([&] { socket.readSome(1000); }), 0);

    const int port = listener.port();
    // Assigning a fresh listener drops the old one, so nothing listens on that port any more.
    listener = net::TcpListener();
    EXPECT_EQ(osErrorOf([&] { socket.connectTo(QStringLiteral("127.0.0.1"), port, 1000); }), ECONNREFUSED);
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(osErrorOf([&] { socket.writeAll("x", 100); }), ENOTCONN);
}

TEST(TcpSocket, AWriteLargerThanTheSocketBuffersArrivesWhole)
{
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    net::TcpSocket socket;
    socket.connectTo(QStringLiteral("127.0.0.1"), listener.port(), 1000);
    net::UniqueFd peer = acceptOne(listener);

    // Byte i is i × 7 modulo 256, so a lost, repeated or reordered chunk changes the content. 8
    // MiB exceeds the socket buffers.
    QByteArray data(8 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    QByteArray received;
    // Reads concurrently, because writeAll blocks once the buffers fill. It stops after 10 s of
    // silence or on close, so the test ends even when bytes go missing.
    std::thread reader([&] {
        char buffer[65536];
        while (received.size() < data.size()) {
            pollfd p{peer.get(), POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                break;
            const ssize_t n = ::recv(peer.get(), buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, n);
        }
    });
    socket.writeAll(data, 10000);
    reader.join();
    // Compares the whole 8 MiB content, not just its size.
    EXPECT_TRUE(received == data);
}
