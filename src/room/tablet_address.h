#pragma once

#include <QString>
#include <QStringList>

// The address the tablet gives its room's player ("26#" + address): one the player can
// reach. The local address of the tablet's own connection to that player comes first;
// failing that, the first address of an interface that is up; failing that, what the
// host name resolves to. A loopback address is given only when there is no other.
QString tabletAddress(const QString &connectionLocal, const QStringList &interfaceAddresses,
                      const QString &hostNameAddress);
