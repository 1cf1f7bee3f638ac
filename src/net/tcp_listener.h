#pragma once

#include "unique_fd.h"

#include <QString>

namespace net {

// A listening TCP socket for the server end of a link. Non-blocking: accept() returns
// an invalid descriptor when no connection waits.
class TcpListener
{
public:
    // Binds host (an address; empty = every IPv4 address) and port (0 = any free
    // port) and listens. Throws SocketError.
    void listen(const QString &host, int port);

    int port() const { return m_port; }
    int fd() const { return m_fd.get(); }

    // The next waiting connection, non-blocking, or an invalid descriptor.
    UniqueFd accept();

private:
    UniqueFd m_fd;
    int m_port = 0;
};

} // namespace net
