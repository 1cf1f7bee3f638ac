#pragma once

#include "message_data.h"
#include "net/tcp_listener.h"
#include "net/unique_fd.h"

#include <QByteArray>
#include <atomic>
#include <functional>
#include <thread>

namespace playerlink {

// What the server does with one request.
class ServerReply
{
public:
    static ServerReply answer(const TMessageData &message);
    // The -1 mark: the request could not be handled.
    static ServerReply failure();
    // Bytes as they stand, for a player that misbehaves on purpose (tests).
    static ServerReply raw(const QByteArray &bytes);
    // No answer; the connection stays open until the client leaves.
    static ServerReply hold();
    // No answer; the connection is closed at once.
    static ServerReply close() { return {}; }

    // Sent, then the connection is closed (unless held).
    const QByteArray &bytes() const { return m_bytes; }
    bool holds() const { return m_hold; }

private:
    QByteArray m_bytes;
    bool m_hold = false;
};

// One request as the server read it: the message and its bytes on the wire.
struct ReceivedRequest
{
    IMessageData message;
    QByteArray raw;
};

// The player end of the link: reads one request per connection, answers it through the
// handler and closes the connection. Serves any number of connections at once
// from one poll loop, which runs on a thread of its own (start) or on the caller's (run).
// The handler runs on that loop's thread.
class MessageServer
{
public:
    using Handler = std::function<ServerReply(const ReceivedRequest &)>;

    explicit MessageServer(Handler handler);
    ~MessageServer();
    MessageServer(const MessageServer &) = delete;
    MessageServer &operator=(const MessageServer &) = delete;

    // Throws net::SocketError. Port 0 takes any free port; port() tells which.
    void listen(const QString &host, int port);
    int port() const { return m_listener.port(); }

    void start();
    void run();
    // Ends the loop; safe from any thread and from a signal handler.
    void stop();

    // A connection quiet for this long is closed (a client that never finishes its
    // request, or never leaves).
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }

private:
    Handler m_handler;
    net::TcpListener m_listener;
    net::UniqueFd m_wakeRead;
    net::UniqueFd m_wakeWrite;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    int m_idleLimitMs = 120000;
};

} // namespace playerlink
