#include "tablet_address.h"

#include <QHostAddress>

namespace {

bool reachable(const QString &address)
{
    const QHostAddress host(address);
    return !host.isNull() && !host.isLoopback();
}

} // namespace

QString tabletAddress(const QString &connectionLocal, const QStringList &interfaceAddresses,
                      const QString &hostNameAddress)
{
    for (const QString &candidate :
         QStringList{connectionLocal} + interfaceAddresses + QStringList{hostNameAddress})
        if (reachable(candidate))
            return candidate;
    // Nothing else on this machine: a player on the same machine hears the loopback.
    return connectionLocal.isEmpty() ? hostNameAddress : connectionLocal;
}
