#include "tcp_socket.h"

#include "name_lookup.h"
#include "socket_error.h"

#include <QElapsedTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>

namespace net {

namespace {

// Waits for events on fd; returns the events that came, 0 when the time ran out. EINTR
// restarts the wait with what is left of the limit; a readable wakeFd cancels it.
short waitFor(int fd, short events, int timeoutMs, int wakeFd)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd p[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const auto left = static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        const int rc = ::poll(p, wakeFd >= 0 ? 2 : 1, left);
        if (rc > 0 && wakeFd >= 0 && p[1].revents != 0)
            throw SocketError(describe(QStringLiteral("poll"), ECANCELED), ECANCELED);
        if (rc > 0)
            return p[0].revents;
        if (rc == 0)
            return 0;
        if (errno != EINTR)
            throw SocketError(describe(QStringLiteral("poll"), errno), errno);
    }
}

bool isNumericAddress(const QString &host)
{
    const QByteArray text = host.toLatin1();
    in6_addr any{};
    return ::inet_pton(AF_INET, text.constData(), &any) == 1 ||
           ::inet_pton(AF_INET6, text.constData(), &any) == 1;
}

// One non-blocking connect attempt; returns the connected descriptor or throws.
UniqueFd connectOne(const addrinfo &ai, int timeoutMs, int wakeFd)
{
    UniqueFd fd(::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol));
    if (!fd.valid())
        throw SocketError(describe(QStringLiteral("socket"), errno), errno);
    if (::connect(fd.get(), ai.ai_addr, ai.ai_addrlen) != 0) {
        if (errno != EINPROGRESS)
            throw SocketError(describe(QStringLiteral("connect"), errno), errno);
        const short events = waitFor(fd.get(), POLLOUT, timeoutMs, wakeFd);
        if (events == 0)
            throw SocketError(describe(QStringLiteral("connect"), ETIMEDOUT), ETIMEDOUT);
        // Writable without an error flag is connected; only a failure needs its code.
        if (events & (POLLERR | POLLHUP)) {
            int error = 0;
            socklen_t len = sizeof error;
            if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0)
                error = errno;
            if (error == 0) // flagged without a code: the connection did not come up
                error = ECONNREFUSED;
            throw SocketError(describe(QStringLiteral("connect"), error), error);
        }
    }
    return fd;
}

} // namespace

void TcpSocket::connectTo(const QString &host, int port, int timeoutMs)
{
    close();
    if (host.isEmpty())
        throw SocketError(QStringLiteral("Host is not defined"), EDESTADDRREQ);
    if (port <= 0 || port > 65535)
        throw SocketError(QStringLiteral("Port %1 is out of range").arg(port), EINVAL);

    QElapsedTimer clock;
    clock.start();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const QByteArray node = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    LookupResult found;
    if (isNumericAddress(host)) {
        // The player's address is nearly always written as numbers: no name lookup for those.
        found = lookUpNumeric(node, service, hints);
    } else {
        // A name's lookup spends the same one time limit, and the wake ends it as it
        // ends the connect; a lookup given up on is left to end on its own.
        const std::shared_ptr<NameLookup> lookup = NameLookup::start(node, service, hints);
        if (waitFor(lookup->readyFd(), POLLIN, timeoutMs, m_wakeFd) == 0)
            throw SocketError(describe(QStringLiteral("connect"), ETIMEDOUT), ETIMEDOUT);
        found = lookup->result();
    }
    if (found.rc != 0) {
        const int code = found.rc == EAI_SYSTEM ? found.osError : EHOSTUNREACH;
        throw SocketError(
            QStringLiteral("Cannot resolve %1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(found.rc))),
            code);
    }

    // Each address gets what is left of the one time limit; the last failure is reported.
    std::optional<SocketError> last;
    for (const addrinfo *ai = found.addresses.get(); ai != nullptr; ai = ai->ai_next) {
        const int left = static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        try {
            m_fd = connectOne(*ai, left, m_wakeFd);
            return;
        } catch (const SocketError &e) {
            last = e;
        }
    }
    throw last.value_or(SocketError(QStringLiteral("No address for %1").arg(host), EHOSTUNREACH));
}

QString TcpSocket::localAddress() const
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (!isOpen() || ::getsockname(m_fd.get(), reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void *address =
        local.ss_family == AF_INET
            ? static_cast<const void *>(&reinterpret_cast<sockaddr_in *>(&local)->sin_addr)
            : static_cast<const void *>(&reinterpret_cast<sockaddr_in6 *>(&local)->sin6_addr);
    if (!::inet_ntop(local.ss_family, address, text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

void TcpSocket::writeAll(const QByteArray &data, int timeoutMs)
{
    if (!isOpen())
        throw SocketError(QStringLiteral("Socket is not connected"), ENOTCONN);
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(m_fd.get(), data.constData() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(m_fd.get(), POLLOUT, timeoutMs, m_wakeFd))
                throw SocketError(describe(QStringLiteral("send"), ETIMEDOUT), ETIMEDOUT);
        } else if (errno != EINTR) {
            throw SocketError(describe(QStringLiteral("send"), errno), errno);
        }
    }
}

QByteArray TcpSocket::readSome(int timeoutMs)
{
    if (!isOpen())
        throw SocketError(QStringLiteral("Socket is not connected"), ENOTCONN);
    char buffer[16384];
    for (;;) {
        // Waiting first: right after a request the answer is never there yet, and a
        // read that finds nothing would cost one more call per exchange.
        if (!waitFor(m_fd.get(), POLLIN, timeoutMs, m_wakeFd))
            throw SocketError(describe(QStringLiteral("recv"), ETIMEDOUT), ETIMEDOUT);
        const ssize_t n = ::recv(m_fd.get(), buffer, sizeof buffer, 0);
        if (n > 0)
            return QByteArray(buffer, n);
        if (n == 0)
            throw SocketError(QStringLiteral("Connection closed by the peer"), 0);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            throw SocketError(describe(QStringLiteral("recv"), errno), errno);
    }
}

} // namespace net
