/*
 * Opens an IPv4 listening socket. It checks the host and the port first, then binds, listens and
 * reads back the bound port with getsockname, so that port 0 reports the port the kernel chose.
 * The new descriptor moves into m_fd only after every step has succeeded, so a throw leaves the
 * earlier listener as it was. Accepted descriptors are non-blocking and close-on-exec.
 */
#include "tcp_listener.h"

#include "socket_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>

namespace net {

void TcpListener::listen(const QString &host, int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // A non-empty host replaces INADDR_ANY through inet_pton.
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!host.isEmpty() && ::inet_pton(AF_INET, host.toLatin1().constData(), &addr.sin_addr) != 1)
        throw SocketError(QStringLiteral("Not an IPv4 address: %1").arg(host), EINVAL);
    // A port such as 70000 throws EINVAL here, before the socket is made.
    if (port < 0 || port > 65535)
        throw SocketError(QStringLiteral("Port %1 is out of range").arg(port), EINVAL);

    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid())
        throw SocketError(describe(QStringLiteral("socket"), errno), errno);
    const int yes = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
        throw SocketError(describe(QStringLiteral("bind %1:%2").arg(host).arg(port), errno), errno);
    if (::listen(fd.get(), SOMAXCONN) != 0)
        throw SocketError(describe(QStringLiteral("listen"), errno), errno);

    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd.get(), reinterpret_cast<sockaddr *>(&bound), &len);
    m_port = ntohs(bound.sin_port);
    m_fd = std::move(fd);
}

UniqueFd TcpListener::accept()
{
    return UniqueFd(::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
}

} // namespace net
