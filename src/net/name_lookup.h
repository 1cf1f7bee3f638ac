#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <netdb.h>

namespace net {

// What stands in for getaddrinfo in a name lookup.
using Resolver = int (*)(const char *node, const char *service, const addrinfo *hints, addrinfo **found);

// Tests only: a resolver in place of getaddrinfo for the lookups of names (nullptr:
// getaddrinfo again).
void setResolverForTests(Resolver resolver);

// What a lookup gave: getaddrinfo's code and, when it is 0, the addresses.
struct LookupResult
{
    int rc = EAI_AGAIN;
    int osError = 0; // errno, when rc is EAI_SYSTEM
    std::shared_ptr<const addrinfo> addresses;
};

// One getaddrinfo for a name. The call can be neither cut short nor limited (a DNS
// server may keep it for as long as the resolver's settings allow), so it runs on a
// short-lived thread of its own, and whoever waits for it waits only as long as it
// chooses: on readyFd() beside its own wake descriptor and deadline.
//
// A waiter that gives up abandons the lookup. Its thread is detached: it touches only
// this object (kept alive by the thread) and ends on its own once the resolver returns;
// the process's end does not wait for it.
class NameLookup
{
public:
    // Called on the lookup's thread with the result, before readyFd() turns readable.
    using Done = std::function<void(const LookupResult &)>;

    // Throws SocketError when no thread or descriptor can be had.
    static std::shared_ptr<NameLookup> start(const QByteArray &node, const QByteArray &service,
                                             const addrinfo &hints, Done done = {});
    ~NameLookup();
    NameLookup(const NameLookup &) = delete;
    NameLookup &operator=(const NameLookup &) = delete;

    // Readable once the result is there.
    int readyFd() const { return m_ready; }
    // The result; meaningful once readyFd() is readable.
    LookupResult result() const;

private:
    NameLookup();

    const int m_ready;
    mutable std::mutex m_mutex;
    LookupResult m_result;
};

// getaddrinfo on the calling thread, for numeric addresses only (AI_NUMERICHOST): those
// never wait on anything.
LookupResult lookUpNumeric(const QByteArray &node, const QByteArray &service, const addrinfo &hints);

// The IPv4 addresses of a lookup's result as dotted text, in the resolver's order.
QStringList ipv4Texts(const LookupResult &result);

} // namespace net
