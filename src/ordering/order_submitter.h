#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class OrderBasket;
class Tfmodule;

// Writes the guest's basket to the transactions database as one order: checks that the
// room is checked in, numbers the order from the day's sequence over all rooms, and
// writes the header and every line.
//
// It uses no widget, only the data layer, so the numbering can be exercised from many
// threads at once; it lives beside the panels it serves. Each thread works on its own
// connection (the module's connections are per thread).
//
// Numbering is safe across tablets: a server-side named lock, per transactions database,
// is held from reading the day's highest code until the order is committed, and a code
// that is taken all the same (a writer that does not take the lock) is numbered again.
// Header and lines are written in one transaction: all or nothing.
class OrderSubmitter
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int MaxSequence = 9999;
    static constexpr int Attempts = 5;
    static constexpr int LockWaitSeconds = 10;

    // Guest messages of refused orders.
    static const QString DayFullMessage;
    static const QString LockBusyMessage;

    explicit OrderSubmitter(Tfmodule &fmodule, Clock clock = {});

    // A test runs the day it needs.
    void setClock(Clock clock);
    // How long to wait for another tablet's numbering before giving up.
    void setLockWait(int seconds) { m_lockWaitSeconds = seconds; }

    struct Outcome
    {
        bool checkedIn = false; // false: the room matched not exactly one checked-in row
        QString orderCode;      // the code written, when checked in
    };

    // Throws roomdeck::Failure (a DbError for the server's failures) when nothing was
    // written; the database then holds no part of the order.
    Outcome submit(const QString &room, const QString &note, const OrderBasket &basket);

private:
    Tfmodule &m_fmodule;
    Clock m_clock;
    int m_lockWaitSeconds = LockWaitSeconds;
};
