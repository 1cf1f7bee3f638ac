#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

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
//
// An order is never stored twice. A connection lost on the way (a restart, the server's
// idle limit, the network) runs the whole order once more on a fresh connection: the
// server has rolled back what was not committed. A connection lost while COMMIT was on
// its way leaves the outcome unknown, so the order is looked up, once the numbering lock
// is held, before it is written again; until an order is committed, every failure leaves
// it unconfirmed.
class OrderSubmitter
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int MaxSequence = 9999;
    static constexpr int Attempts = 5;
    static constexpr int LockWaitSeconds = 10;

    explicit OrderSubmitter(Tfmodule &fmodule, Clock clock = {});

    // A test runs the day it needs.
    void setClock(Clock clock);
    // How long to wait for another tablet's numbering before giving up.
    void setLockWait(int seconds) { m_lockWaitSeconds = seconds; }

    // An order header this tablet wrote, told apart from any other by its code, room and
    // time together.
    struct Receipt
    {
        QString orderCode;
        qint64 idroom = 0;
        QString jamorder;
    };

    struct Outcome
    {
        enum class Status {
            Stored,       // written and committed
            NotCheckedIn, // the room matched not exactly one checked-in row; nothing written
            Unconfirmed,  // COMMIT got no answer and the order could not be looked up since
        };
        Status status = Status::NotCheckedIn;
        Receipt receipt; // the order stored, or the one whose COMMIT got no answer

        bool stored() const { return status == Status::Stored; }
        const QString &orderCode() const { return receipt.orderCode; }
    };

    // `unconfirmed`: an earlier try of this same order whose COMMIT got no answer; it is
    // looked up under the numbering lock before anything is written, and whatever fails
    // before that look-up gives Unconfirmed again. Throws when nothing was written, and the
    // database then holds no part of the order: a DbError for the server's failures, a
    // roomdeck::GuestFailure for an order refused (the day's numbers are used up, another
    // tablet holds the numbering too long).
    Outcome submit(const QString &room, const QString &note, const OrderBasket &basket,
                   std::optional<Receipt> unconfirmed = {});

private:
    // One try on the connection as it is. `committing` holds the order whose COMMIT is on
    // the way or got no answer, until it is found stored or not.
    Outcome writeOrder(const QString &room, const QString &note, const OrderBasket &basket,
                       std::optional<Receipt> &committing);
    bool isStored(const Receipt &receipt);

    Tfmodule &m_fmodule;
    Clock m_clock;
    int m_lockWaitSeconds = LockWaitSeconds;
};
