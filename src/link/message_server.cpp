#include "message_server.h"

#include "framing.h"
#include "net/socket_error.h"

#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace playerlink {

ServerReply ServerReply::answer(const TMessageData &message)
{
    return raw(encodeFrame(message));
}

ServerReply ServerReply::failure()
{
    return raw(failureFrame());
}

ServerReply ServerReply::raw(const QByteArray &bytes)
{
    ServerReply reply;
    reply.m_bytes = bytes;
    return reply;
}

ServerReply ServerReply::hold()
{
    ServerReply reply;
    reply.m_hold = true;
    return reply;
}

namespace {

struct Connection
{
    net::UniqueFd fd;
    FrameDecoder decoder;
    QByteArray received; // the request's bytes, until it is complete
    QByteArray out;      // answer bytes not yet sent
    bool answered = false;
    QElapsedTimer idle;

    bool finished() const { return !fd.valid(); }
};

ServerReply replyTo(Connection &c, const MessageServer::Handler &handler)
{
    if (c.decoder.status() != FrameDecoder::Status::Complete)
        return ServerReply::failure();
    ReceivedRequest request{TMessageData::create(), c.received.left(c.decoder.consumed())};
    request.message->setId(c.decoder.id());
    request.message->data().setStorage(c.decoder.payload());
    try {
        return handler(request);
    } catch (const std::exception &) {
        return ServerReply::failure();
    }
}

// One read per wake of the loop: poll is level-triggered, so bytes left over wake it again.
void readFrom(Connection &c, const MessageServer::Handler &handler)
{
    char buffer[16384];
    const ssize_t n = ::recv(c.fd.get(), buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        c.fd.reset(); // the client left, or the connection broke
        return;
    }
    if (n < 0)
        return;
    c.idle.restart();
    if (c.answered)
        return; // one request per connection: whatever follows is dropped
    c.received.append(buffer, n);
    if (c.decoder.feed(QByteArrayView(buffer, n)) == FrameDecoder::Status::NeedMore)
        return;
    const ServerReply reply = replyTo(c, handler);
    c.answered = true;
    c.received.clear();
    c.out = reply.bytes();
    if (!reply.holds() && c.out.isEmpty())
        c.fd.reset();
}

void writeTo(Connection &c);

// Reads what arrived and sends what is due.
void serve(Connection &c, const MessageServer::Handler &handler)
{
    if (c.out.isEmpty())
        readFrom(c, handler);
    if (!c.finished() && !c.out.isEmpty())
        writeTo(c);
}

void writeTo(Connection &c)
{
    while (!c.out.isEmpty()) {
        const ssize_t n = ::send(c.fd.get(), c.out.constData(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                c.fd.reset();
            return;
        }
        c.out.remove(0, n);
        c.idle.restart();
    }
    c.fd.reset(); // one answer per connection: done
}

} // namespace

MessageServer::MessageServer(Handler handler) : m_handler(std::move(handler))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw net::SocketError(net::describe(QStringLiteral("pipe"), errno), errno);
    m_wakeRead.reset(fds[0]);
    m_wakeWrite.reset(fds[1]);
}

MessageServer::~MessageServer()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void MessageServer::listen(const QString &host, int port)
{
    m_listener.listen(host, port);
}

void MessageServer::start()
{
    m_thread = std::thread([this] { run(); });
}

void MessageServer::stop()
{
    m_stopping.store(true);
    const char byte = 0;
    // Only async-signal-safe calls here; a full pipe already wakes the loop.
    [[maybe_unused]] const ssize_t n = ::write(m_wakeWrite.get(), &byte, 1);
}

void MessageServer::run()
{
    std::list<Connection> connections;
    std::vector<pollfd> fds;
    while (!m_stopping.load()) {
        fds.clear();
        fds.push_back({m_wakeRead.get(), POLLIN, 0});
        fds.push_back({m_listener.fd(), POLLIN, 0});
        for (const Connection &c : connections)
            fds.push_back({c.fd.get(), static_cast<short>(c.out.isEmpty() ? POLLIN : POLLIN | POLLOUT), 0});

        // Wake at least once a second to close idle connections.
        if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR)
            break;

        // One accept per wake, like the reads: a further waiting client wakes poll again.
        // A client sends its request right after connecting, so it is usually there
        // already and is read at once rather than after one more poll.
        if (fds[1].revents & POLLIN) {
            if (net::UniqueFd fd = m_listener.accept(); fd.valid()) {
                Connection &c = connections.emplace_back();
                c.fd = std::move(fd);
                c.idle.start();
                serve(c, m_handler);
            }
        }
        std::size_t i = 2;
        for (Connection &c : connections) {
            // Connections accepted in this round have no entry in fds yet.
            if (i >= fds.size())
                break;
            if (fds[i++].revents & (POLLIN | POLLOUT | POLLHUP | POLLERR))
                serve(c, m_handler);
        }
        connections.remove_if(
            [this](const Connection &c) { return c.finished() || c.idle.hasExpired(m_idleLimitMs); });
    }
}

} // namespace playerlink
