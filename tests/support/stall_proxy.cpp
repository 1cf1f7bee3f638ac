#include "stall_proxy.h"

#include "net/socket_error.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <utility>
#include <vector>

namespace {

// Per direction; a peer that does not read holds back the one that writes.
constexpr std::size_t BufferLimit = 256 * 1024;

net::UniqueFd connectTo(const QString &host, int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &addr.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (::getaddrinfo(host.toLatin1().constData(), nullptr, &hints, &found) != 0 || !found)
            return {};
        addr.sin_addr = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    // Blocking: the targets are local, so the connection is made or refused at once.
    net::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
        return {};
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
    return fd;
}

// One side of a link: its socket, what waits to be written to it, and how far it is closed.
struct End
{
    net::UniqueFd fd;
    std::string pending;    // bytes from the other side, not yet written here
    bool readDone = false;  // end of stream (or failure) read from this side
    bool writeShut = false; // pending written and our half of this side closed
};

// Reads what this end has into `to`'s pending bytes; false on a failure.
bool readInto(End &from, End &to)
{
    char buffer[16384];
    while (to.pending.size() < BufferLimit) {
        const ssize_t n = ::recv(from.fd.get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            to.pending.append(buffer, std::size_t(n));
            continue;
        }
        if (n == 0) {
            from.readDone = true;
            return true;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
    return true;
}

// Writes what waits for this end; false on a failure.
bool writePending(End &end)
{
    while (!end.pending.empty()) {
        const ssize_t n = ::send(end.fd.get(), end.pending.data(), end.pending.size(), MSG_NOSIGNAL);
        if (n > 0) {
            end.pending.erase(0, std::size_t(n));
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
    return true;
}

short eventsFor(const End &self, const End &other)
{
    short events = 0;
    if (!self.readDone && other.pending.size() < BufferLimit)
        events |= POLLIN;
    if (!self.pending.empty())
        events |= POLLOUT;
    return events;
}

} // namespace

struct StallProxy::Link
{
    End client;
    End target; // invalid until the link is joined to the target
    bool failed = false;
    bool cutOnAnswer = false; // a request went on; its answer ends the link
    // Held: the client is no longer served (it may have hung up); the target's side
    // waits for the release.
    enum class Holding { None, Request, Answer, Delivering } holding = Holding::None;

    bool finished() const { return failed || (client.writeShut && target.writeShut); }
};

StallProxy::StallProxy(const QString &targetHost, int targetPort)
    : m_targetHost(targetHost), m_targetPort(targetPort)
{
    m_listener.listen(QStringLiteral("127.0.0.1"), 0);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw net::SocketError(net::describe(QStringLiteral("pipe"), errno), errno);
    m_wakeRead.reset(fds[0]);
    m_wakeWrite.reset(fds[1]);
    m_thread = std::thread([this] { run(); });
}

StallProxy::~StallProxy()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    wake();
    m_thread.join();
}

QString StallProxy::address() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port());
}

void StallProxy::stall()
{
    setStalled(true);
}

void StallProxy::resume()
{
    setStalled(false);
}

void StallProxy::cutAt(const QByteArray &pattern, Cut cut)
{
    std::lock_guard lock(m_mutex);
    m_cuts.push_back({pattern, cut});
}

void StallProxy::holdAt(const QByteArray &pattern, Hold hold)
{
    std::lock_guard lock(m_mutex);
    m_hold = {pattern, hold};
}

void StallProxy::releaseHoldAt(const QByteArray &pattern, Release release)
{
    std::lock_guard lock(m_mutex);
    m_releaseAt = {pattern, release};
}

void StallProxy::releaseHold(Release release)
{
    std::unique_lock lock(m_mutex);
    m_releaseNow = release;
    waitUntilTaken(lock);
}

bool StallProxy::holdWaiting() const
{
    std::lock_guard lock(m_mutex);
    return m_hold || m_releaseAt;
}

int StallProxy::cutsLeft() const
{
    std::lock_guard lock(m_mutex);
    return int(m_cuts.size());
}

bool StallProxy::isStalled() const
{
    std::lock_guard lock(m_mutex);
    return m_wantStalled;
}

void StallProxy::setStalled(bool stalled)
{
    std::unique_lock lock(m_mutex);
    m_wantStalled = stalled;
    waitUntilTaken(lock);
}

void StallProxy::waitUntilTaken(std::unique_lock<std::mutex> &lock)
{
    const quint64 request = ++m_requested;
    wake();
    // The loop takes a request up only between two rounds of forwarding, so once it has
    // been seen no round that began before it is still running.
    m_taken.wait(lock, [&] { return m_seen >= request || m_stop; });
}

void StallProxy::wake()
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeWrite.get(), &byte, 1);
}

void StallProxy::applyCut(Link &link)
{
    if (link.failed || link.cutOnAnswer)
        return;
    std::lock_guard lock(m_mutex);
    if (m_cuts.empty())
        return;
    const PendingCut &next = m_cuts.front();
    const std::string &request = link.target.pending;
    if (request.find(next.pattern.constData(), 0, std::size_t(next.pattern.size())) == std::string::npos)
        return;
    if (next.cut == Cut::BeforeRequest) {
        link.target.pending.clear();
        link.failed = true;
    } else {
        link.cutOnAnswer = true;
    }
    m_cuts.erase(m_cuts.begin());
}

namespace {

bool contains(const std::string &bytes, const QByteArray &pattern)
{
    return bytes.find(pattern.constData(), 0, std::size_t(pattern.size())) != std::string::npos;
}

} // namespace

void StallProxy::applyHold(Link &link)
{
    if (link.failed || link.holding != Link::Holding::None)
        return;
    std::lock_guard lock(m_mutex);
    if (!m_hold || !contains(link.target.pending, m_hold->first))
        return;
    link.holding = m_hold->second == Hold::Request ? Link::Holding::Request : Link::Holding::Answer;
    m_hold.reset();
}

void StallProxy::applyReleaseAt(const Link &link, std::list<Link> &links)
{
    const auto held = [](const Link &other) {
        return other.holding == Link::Holding::Request || other.holding == Link::Holding::Answer;
    };
    // A release waits for its hold: the held request may come after the pattern's first use.
    if (link.holding != Link::Holding::None || std::none_of(links.begin(), links.end(), held))
        return;
    std::optional<Release> asked;
    {
        std::lock_guard lock(m_mutex);
        if (!m_releaseAt || !contains(link.target.pending, m_releaseAt->first))
            return;
        asked = m_releaseAt->second;
        m_releaseAt.reset();
    }
    release(links, *asked);
}

void StallProxy::release(std::list<Link> &links, Release release)
{
    for (Link &link : links) {
        if (link.holding != Link::Holding::Request && link.holding != Link::Holding::Answer)
            continue;
        // The client has gone meanwhile, or will: what the target answers is dropped.
        if (release == Release::Drop || link.holding == Link::Holding::Answer)
            link.failed = true;
        else
            link.holding = Link::Holding::Delivering;
    }
}

void StallProxy::run()
{
    std::list<Link> links;
    std::vector<pollfd> fds;
    std::vector<Link *> polled; // the link of each pair of entries after the first two

    for (;;) {
        bool stalled = false;
        std::optional<Release> releaseNow;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                break;
            stalled = m_wantStalled;
            m_seen = m_requested;
            releaseNow = std::exchange(m_releaseNow, std::nullopt);
        }
        if (releaseNow)
            release(links, *releaseNow);
        m_taken.notify_all();

        if (!stalled) {
            for (Link &link : links) {
                if (!link.target.fd.valid() && !link.failed) {
                    link.target.fd = connectTo(m_targetHost, m_targetPort);
                    link.failed = !link.target.fd.valid();
                }
            }
            links.remove_if([](const Link &link) { return link.finished(); });
        }

        fds.assign({{m_wakeRead.get(), POLLIN, 0}, {m_listener.fd(), POLLIN, 0}});
        polled.clear();
        if (!stalled) {
            for (Link &link : links) {
                // A side with nothing to do is left out: a peer that has hung up would
                // otherwise wake the loop for ever.
                const auto entry = [](const End &self, const End &other, bool served) {
                    const short events = served ? eventsFor(self, other) : 0;
                    return pollfd{events ? self.fd.get() : -1, events, 0};
                };
                const bool clientServed = link.holding == Link::Holding::None;
                const bool targetServed = link.holding != Link::Holding::Request;
                fds.push_back(entry(link.client, link.target, clientServed));
                fds.push_back(entry(link.target, link.client, targetServed));
                polled.push_back(&link);
            }
        }

        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;

        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakeRead.get(), drain, sizeof drain) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            // Accepted also while stalled, so that no backlog limit can refuse anyone;
            // joined to the target once the proxy forwards again.
            for (net::UniqueFd fd = m_listener.accept(); fd.valid(); fd = m_listener.accept()) {
                Link &link = links.emplace_back();
                link.client.fd = std::move(fd);
                ++m_accepted;
            }
        }

        for (std::size_t i = 0; i < polled.size(); ++i) {
            Link &link = *polled[i];
            const short clientEvents = fds[2 + 2 * i].revents;
            const short targetEvents = fds[3 + 2 * i].revents;
            bool ok = true;
            if (clientEvents & (POLLIN | POLLHUP | POLLERR)) {
                ok = ok && readInto(link.client, link.target);
                applyCut(link);
                applyHold(link);
                applyReleaseAt(link, links);
                if (link.holding == Link::Holding::Request)
                    continue;
            }
            if (targetEvents & (POLLIN | POLLHUP | POLLERR)) {
                ok = ok && readInto(link.target, link.client);
                if (link.holding == Link::Holding::Delivering && !link.client.pending.empty()) {
                    link.failed = true;
                    continue;
                }
                if (link.cutOnAnswer && !link.client.pending.empty()) {
                    link.client.pending.clear();
                    link.failed = true;
                    continue;
                }
            }
            if (link.holding != Link::Holding::None) {
                // Only the held request goes on; nothing reaches the client, nothing is closed.
                if (targetEvents & POLLOUT)
                    link.failed = !writePending(link.target);
                continue;
            }
            if (clientEvents & POLLOUT)
                ok = ok && writePending(link.client);
            if (targetEvents & POLLOUT)
                ok = ok && writePending(link.target);
            // A side that has said all it will say is closed for writing on the other side,
            // once everything before the end has been passed on.
            for (auto [from, to] :
                 {std::pair{&link.client, &link.target}, std::pair{&link.target, &link.client}}) {
                if (ok && from->readDone && to->pending.empty() && !to->writeShut) {
                    ::shutdown(to->fd.get(), SHUT_WR);
                    to->writeShut = true;
                }
            }
            link.failed = link.failed || !ok;
        }
    }

    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_taken.notify_all();
}
