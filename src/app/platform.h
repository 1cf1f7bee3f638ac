#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

// The few services the tablet asks of the machine it runs on, behind one interface so
// that tests can stand in for the machine.
class Platform
{
public:
    static constexpr int UnknownBattery = 255;

    virtual ~Platform() = default;

    // The computer name.
    virtual QString computerName() = 0;
    // The host's IPv4 address as dotted text: the last one the resolver lists for the
    // host name; empty when the name does not resolve. Never holds up the caller: the
    // lookup runs elsewhere, and may take as long as the resolver does (or never end).
    virtual QFuture<QString> hostIPv4Address() = 0;
    // Starts a clock synchronisation against `server` and does not wait for it.
    virtual void startClockSync(const QString &server) = 0;
    // Whether an up, running, non-loopback interface with an address exists.
    virtual bool networkConnected() = 0;
    // The IPv4 addresses of the interfaces that are up, loopback excluded, in the
    // system's order.
    virtual QStringList interfaceIPv4Addresses() = 0;
    // Battery charge 0..100, or UnknownBattery.
    virtual int batteryPercent() = 0;
};

// The Linux machine.
class LinuxPlatform : public Platform
{
public:
    QString computerName() override;
    QFuture<QString> hostIPv4Address() override;
    void startClockSync(const QString &server) override;
    bool networkConnected() override;
    QStringList interfaceIPv4Addresses() override;
    int batteryPercent() override;

    // The IPv4 addresses `hostName` resolves to, in the resolver's order; looked up on a
    // thread of its own.
    static QFuture<QStringList> resolveIPv4(const QString &hostName);
};
