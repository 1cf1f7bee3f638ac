#include "timc_client.h"

#include "framing.h"
#include "log/failure.h"
#include "net/socket_error.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <climits>

namespace playerlink {

void TIMCClient::connectClient(int connectTimeoutMs)
{
    m_isConnected = false;
    const QString address = m_serverAddress.trimmed();
    if (address.isEmpty())
        throw roomdeck::Failure(QStringLiteral("Server address is not defined!"));

    // Host before the first colon, port after it; no colon leaves both empty.
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? QString() : address.left(colon);
    const QString portText = colon < 0 ? QString() : address.mid(colon + 1);
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok, 10);
    if (!ok)
        throw roomdeck::Failure(QStringLiteral("'%1' is not a valid port number").arg(portText));

    m_socket.connectTo(host, port, connectTimeoutMs);
    m_isConnected = m_socket.isOpen();
}

IMessageData TIMCClient::executeConnectedRequest(const TMessageData &request)
{
    IMessageData answer = TMessageData::create();
    m_answerValid = false;
    const qint64 limit = std::min<quint32>(m_executeTimeout, INT_MAX);
    QElapsedTimer clock;
    clock.start();
    // A player that trickles a byte now and then still gets no more than the one limit.
    const auto left = [&] {
        const qint64 remaining = limit - clock.elapsed();
        if (remaining <= 0)
            throw net::SocketError(QStringLiteral("No answer within %1 ms").arg(limit), ETIMEDOUT);
        return int(remaining);
    };
    FrameDecoder decoder;
    try {
        // One buffered write: a player reads the request as it arrives in one piece.
        m_socket.writeAll(encodeFrame(request), left());
        while (!decoder.done())
            decoder.feed(m_socket.readSome(left()));
    } catch (const net::SocketError &e) {
        m_lastError = static_cast<quint32>(e.osError());
        m_errorDesc = QString::fromStdString(e.what());
        answer->setId(decoder.id());
        return answer;
    }

    switch (decoder.status()) {
    case FrameDecoder::Status::Complete:
        answer->setId(decoder.id());
        answer->data().setStorage(decoder.payload());
        m_answerValid = true;
        break;
    case FrameDecoder::Status::Failure:
        m_lastError = 0; // the server reported it; the OS saw nothing wrong
        m_errorDesc = QStringLiteral("Unhandled error while executing request on the server");
        break;
    default:
        m_lastError = EPROTO;
        m_errorDesc = decoder.error();
        answer->setId(decoder.id());
        break;
    }
    return answer;
}

void TIMCClient::disconnectClient()
{
    m_socket.close();
    m_isConnected = false;
}

IMessageData TIMCClient::executeRequest(const TMessageData &request, int connectTimeoutMs)
{
    connectClient(connectTimeoutMs);
    IMessageData answer = executeConnectedRequest(request);
    disconnectClient();
    return answer;
}

} // namespace playerlink
