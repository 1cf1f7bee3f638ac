#pragma once

#include "unique_fd.h"

#include <QByteArray>
#include <QString>

namespace net {

// A blocking TCP client connection whose every wait has a time limit (poll), for
// exchanges that must never hang the caller longer than it allows. Failures throw
// SocketError with the OS error code.
class TcpSocket
{
public:
    // Resolves host (name or address, IPv4 or IPv6) and connects, spending at most
    // timeoutMs in all. An open connection is closed first.
    void connectTo(const QString &host, int port, int timeoutMs);

    // Sends all of data; each wait for room in the send buffer lasts at most timeoutMs.
    void writeAll(const QByteArray &data, int timeoutMs);

    // Waits at most timeoutMs for bytes and returns what arrived (never empty): throws
    // on time-out, on a peer that closed the connection and on a socket error.
    QByteArray readSome(int timeoutMs);

    // A descriptor that, once readable, ends every wait at once (ECANCELED): how the
    // owner stops an exchange from another thread. -1: none.
    void setWakeFd(int fd) { m_wakeFd = fd; }

    // This end's address of the open connection (IPv4 dotted, IPv6 text); empty if none.
    QString localAddress() const;

    void close() { m_fd.reset(); }
    bool isOpen() const { return m_fd.valid(); }

private:
    UniqueFd m_fd;
    int m_wakeFd = -1;
};

} // namespace net
