/*
 * Implements Platform for Linux. It reads the host name with gethostname and resolves IPv4
 * addresses asynchronously through net::NameLookup, handing the results over a shared QPromise. It
 * starts clock sync by launching a detached time client, and reads network and battery state from
 * QNetworkInterface and /sys/class/power_supply. Only the address lookups return futures; the
 * other methods answer at once.
 */
#include "platform.h"

#include "net/name_lookup.h"
#include "net/socket_error.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>
#include <QStringList>
#include <netdb.h>
#include <unistd.h>

QString LinuxPlatform::computerName()
{
    char name[256] = {};
    // Passing one byte less than the zero-filled buffer keeps a terminating null even when the
    // name is truncated.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

QFuture<QStringList> LinuxPlatform::resolveIPv4(const QString &hostName)
{
    // The promise is shared so it outlives this call inside the lookup callback, which finishes it
    // once with the address list.
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    QFuture<QStringList> future = promise->future();
    const auto deliver = [promise](const QStringList &addresses) {
        promise->addResult(addresses);
        promise->finish();
    };
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    try {
        net::NameLookup::start(hostName.toLocal8Bit(), {}, hints,
                               [deliver](const net::LookupResult &found) { deliver(net::ipv4Texts(found)); });
    } catch (const net::SocketError &) {
        // The future is then already finished with an empty list when it is returned.
        deliver({}); // no lookup could start: as a name that does not resolve
    }
    return future;
}

QFuture<QString> LinuxPlatform::hostIPv4Address()
{
    return resolveIPv4(computerName()).then([](const QStringList &addresses) {
        // The last address the resolver lists is chosen; an empty list gives an empty string.
        return addresses.isEmpty() ? QString() : addresses.last();
    });
}

void LinuxPlatform::startClockSync(const QString &server)
{
    // Whichever standard time client the machine has; none is not an error.
    for (const QString &tool : {QStringLiteral("ntpdate"), QStringLiteral("sntp")}) {
        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty())
            continue;
        // Only the first tool found is started: sntp with -S, ntpdate with -u. Its exit status is
        // never observed, and nothing happens when neither tool exists.
        const QStringList args = tool == QLatin1String("sntp") ? QStringList{QStringLiteral("-S"), server}
                                                               : QStringList{QStringLiteral("-u"), server};
        QProcess::startDetached(path, args);
        return;
    }
}

bool LinuxPlatform::networkConnected()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        // Unlike interfaceIPv4Addresses, this also requires IsRunning, and an address of any
        // family counts.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

QStringList LinuxPlatform::interfaceIPv4Addresses()
{
    QStringList out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                out << entry.ip().toString();
    }
    return out;
}

int LinuxPlatform::batteryPercent()
{
    const QDir supplies(QStringLiteral("/sys/class/power_supply"));
    // The first entry whose type file reads "Battery" and whose capacity parses as 0..100 wins. An
    // unreadable, non-numeric or out-of-range capacity moves on to the next entry.
    for (const QString &name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile type(supplies.filePath(name + QStringLiteral("/type")));
        if (!type.open(QIODevice::ReadOnly) || type.readAll().trimmed() != "Battery")
            continue;
        QFile capacity(supplies.filePath(name + QStringLiteral("/capacity")));
        if (!capacity.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int percent = capacity.readAll().trimmed().toInt(&ok);
        if (ok && percent >= 0 && percent <= 100)
            return percent;
    }
    // No usable battery gives 255.
    return UnknownBattery;
}
