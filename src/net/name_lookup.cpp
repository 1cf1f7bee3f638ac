/*
 * Runs getaddrinfo, or the resolver set for tests, either on a detached thread or on the calling
 * thread. start() gives each threaded lookup its own thread, which stores the result under the
 * mutex, calls the optional done callback, and then adds 1 to an eventfd so that a waiter polling
 * readyFd() wakes. The thread holds a shared_ptr to the lookup, so the object outlives a waiter
 * that gave up. lookUpNumeric resolves on the calling thread with AI_NUMERICHOST, and ipv4Texts
 * turns a result's IPv4 entries into dotted text.
 */
#include "name_lookup.h"

#include "socket_error.h"

#include <QStringList>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace net {

namespace {

// start() reads this once, so a lookup already running keeps the resolver it began with.
std::atomic<Resolver> testResolver{nullptr};

// The fields of `hints` that getaddrinfo reads; the rest stays zero.
addrinfo requestOf(const addrinfo &hints)
{
    addrinfo request{};
    request.ai_flags = hints.ai_flags;
    request.ai_family = hints.ai_family;
    request.ai_socktype = hints.ai_socktype;
    request.ai_protocol = hints.ai_protocol;
    return request;
}

LookupResult resolveWith(Resolver resolver, const QByteArray &node, const QByteArray &service,
                         const addrinfo &hints)
{
    LookupResult result;
    addrinfo *found = nullptr;
    // An empty service is passed as null, so only the node is resolved.
    result.rc = resolver(node.constData(), service.isEmpty() ? nullptr : service.constData(), &hints, &found);
    // errno is read right after the call, before anything else can change it.
    if (result.rc == EAI_SYSTEM)
        result.osError = errno;
    if (result.rc == 0)
        result.addresses.reset(found, &::freeaddrinfo);
    return result;
}

} // namespace

void setResolverForTests(Resolver resolver)
{
    testResolver = resolver;
}

// The counter starts at 0, so readyFd() is not readable until the thread writes to it.
NameLookup::NameLookup() : m_ready(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

NameLookup::~NameLookup()
{
    // m_ready is negative when eventfd failed; start() throws in that case.
    if (m_ready >= 0)
        ::close(m_ready);
}

std::shared_ptr<NameLookup> NameLookup::start(const QByteArray &node, const QByteArray &service,
                                              const addrinfo &hints, Done done)
{
    const std::shared_ptr<NameLookup> lookup(new NameLookup);
    if (lookup->m_ready < 0)
        throw SocketError(describe(QStringLiteral("eventfd"), errno), errno);
    const Resolver test = testResolver.load();
    const Resolver resolver = test ? test : &::getaddrinfo;
    const addrinfo request = requestOf(hints);
    try {
        // std::thread throws std::system_error when no thread can be started, and the catch below
        // turns that into a SocketError.
        std::thread([lookup, node, service, request, resolver, done = std::move(done)] {
            const LookupResult result = resolveWith(resolver, node, service, request);
            {
                // The result is stored before done and the eventfd write, so a waiter woken by
                // readyFd() always finds it.
                const std::lock_guard lock(lookup->m_mutex);
                lookup->m_result = result;
            }
            if (done)
                done(result);
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(lookup->m_ready, &one, sizeof one);
        }).detach();
    } catch (const std::system_error &e) {
        throw SocketError(describe(QStringLiteral("getaddrinfo"), e.code().value()), e.code().value());
    }
    return lookup;
}

LookupResult NameLookup::result() const
{
    const std::lock_guard lock(m_mutex);
    return m_result;
}

LookupResult lookUpNumeric(const QByteArray &node, const QByteArray &service, const addrinfo &hints)
{
    addrinfo numeric = requestOf(hints);
    numeric.ai_flags |= AI_NUMERICHOST;
    return resolveWith(&::getaddrinfo, node, service, numeric);
}

QStringList ipv4Texts(const LookupResult &result)
{
    QStringList out;
    // A result holding one AF_INET6 entry and one AF_INET entry yields one string.
    for (const addrinfo *entry = result.addresses.get(); entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            out << QString::fromLatin1(text);
    }
    return out;
}

} // namespace net
