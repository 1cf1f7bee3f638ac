/*
 * Stands in for Platform with public fields that a test sets, each returned by its method, and
 * records every server passed to startClockSync.
 */
#pragma once

#include "app/platform.h"

#include <QFuture>
#include <QStringList>

// The machine as a test wants it.
struct FakePlatform : Platform
{
    QString computerName() override { return name; }
    QFuture<QString> hostIPv4Address() override { return QtFuture::makeReadyFuture(address); }
    void startClockSync(const QString &server) override { clockSyncs << server; }
    bool networkConnected() override { return connected; }
    QStringList interfaceIPv4Addresses() override { return interfaces; }
    int batteryPercent() override { return battery; }

    QString name = QStringLiteral("TABLET-07");
    QString address = QStringLiteral("192.168.10.7");
    bool connected = true;
    QStringList interfaces;
    int battery = 80;
    // One entry per startClockSync call, in call order.
    QStringList clockSyncs;
};
