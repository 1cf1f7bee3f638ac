#pragma once

#include "message_data.h"
#include "net/tcp_socket.h"

#include <QString>

namespace playerlink {

// The tablet's end of the player link: one request and one answer per TCP connection.
// Created once and reused; each exchange is connectClient, executeConnectedRequest,
// disconnectClient. Nothing is compressed or enciphered: payloads go as stored.
class TIMCClient
{
public:
    TIMCClient() = default;
    ~TIMCClient() { disconnectClient(); }
    TIMCClient(const TIMCClient &) = delete;
    TIMCClient &operator=(const TIMCClient &) = delete;

    // "host:port", the port in decimal.
    const QString &serverAddress() const { return m_serverAddress; }
    void setServerAddress(const QString &address) { m_serverAddress = address; }

    // Limit on the whole exchange after the connection (sending the request and
    // receiving all of the answer), in milliseconds.
    quint32 executeTimeout() const { return m_executeTimeout; }
    void setExecuteTimeout(quint32 ms) { m_executeTimeout = ms; }

    // See net::TcpSocket::setWakeFd.
    void setWakeFd(int fd) { m_socket.setWakeFd(fd); }

    bool isConnected() const { return m_isConnected; }
    // This end's address of the connection in hand.
    QString localAddress() const { return m_socket.localAddress(); }
    bool answerValid() const { return m_answerValid; }
    quint32 lastError() const { return m_lastError; }
    const QString &errorDesc() const { return m_errorDesc; }

    // Throws roomdeck::Failure (net::SocketError from the socket) when the address is unusable or the
    // connection is not made within connectTimeoutMs.
    void connectClient(int connectTimeoutMs);
    // Never throws: the outcome is in answerValid(), errorDesc() and lastError(). The
    // answer is returned as far as it arrived.
    IMessageData executeConnectedRequest(const TMessageData &request);
    void disconnectClient();
    // All three steps; the disconnect follows whatever the execute did.
    IMessageData executeRequest(const TMessageData &request, int connectTimeoutMs);

private:
    QString m_serverAddress;
    quint32 m_executeTimeout = 60000;
    bool m_isConnected = false;
    bool m_answerValid = false;
    quint32 m_lastError = 0;
    QString m_errorDesc;
    net::TcpSocket m_socket;
};

} // namespace playerlink
