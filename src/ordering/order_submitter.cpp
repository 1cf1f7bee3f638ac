#include "order_submitter.h"

#include "data/call_texts.h"
#include "data/db_error.h"
#include "data/db_query.h"
#include "data/tfmodule.h"
#include "guest_messages.h"
#include "table/order_basket.h"

namespace {

const QString DuplicateKey = QStringLiteral("1062");

// The day's numbering lock of this transactions database, held by this session until
// released or until the session ends (the server frees it then).
class NumberingLock
{
public:
    NumberingLock(DbQuery &query, int waitSeconds) : m_query(query)
    {
        m_query.exec(QStringLiteral("SELECT GET_LOCK(CONCAT('torder_room.co@', DATABASE()), %1) AS locked")
                         .arg(waitSeconds));
        const bool locked = m_query.next() && m_query.value(QStringLiteral("locked")).toInt() == 1;
        m_query.close();
        if (!locked)
            throw roomdeck::GuestFailure(
                guestmessage::ServerBusy,
                QStringLiteral("Another tablet held the order numbering for %1 s").arg(waitSeconds));
    }

    ~NumberingLock()
    {
        try {
            m_query.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT('torder_room.co@', DATABASE()))"));
            m_query.close();
        } catch (const std::exception &) {
            // A lost session has released it already.
        }
    }

    NumberingLock(const NumberingLock &) = delete;
    NumberingLock &operator=(const NumberingLock &) = delete;

private:
    DbQuery &m_query;
};

// One transaction on the query's connection, rolled back unless committed. Its
// statements are the driver's own texts, run as statements so that each has the
// channel's time limit and a lost connection is told apart.
class Transaction
{
public:
    explicit Transaction(DbQuery &query) : m_query(query) { run(QStringLiteral("BEGIN WORK")); }

    ~Transaction()
    {
        if (m_done)
            return;
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const std::exception &) {
            // A lost session has been rolled back by the server.
        }
    }

    // Throws DbError; a lost connection (DbError::connectionLost) leaves it unknown
    // whether the server committed.
    void commit()
    {
        m_done = true;
        try {
            run(QStringLiteral("COMMIT"));
        } catch (const DbError &e) {
            if (!e.connectionLost())
                rollbackQuietly();
            throw;
        }
    }

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    void run(const QString &statement)
    {
        m_query.exec(statement);
        m_query.close();
    }

    void rollbackQuietly()
    {
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const std::exception &) {
        }
    }

    DbQuery &m_query;
    bool m_done = false;
};

// The header insert, told apart by the server's error number: false when the order code
// is taken already, so that the order is numbered again.
bool insertHeader(DbQuery &query, const QString &statement)
{
    try {
        query.exec(statement);
        query.close();
        return true;
    } catch (const DbError &e) {
        if (e.errorNumber() == DuplicateKey)
            return false;
        throw;
    }
}

int highestSequence(DbQuery &query, const QString &day)
{
    query.exec(statement::highestOrderSequence(QStringLiteral("RO") + day + QLatin1Char('%')));
    int highest = 0;
    if (query.next()) {
        bool ok = false;
        highest = query.value(QStringLiteral("id")).toString().toInt(&ok);
        if (!ok)
            highest = 0;
    }
    query.close();
    return highest;
}

} // namespace

OrderSubmitter::OrderSubmitter(Tfmodule &fmodule, Clock clock) : m_fmodule(fmodule)
{
    setClock(std::move(clock));
}

void OrderSubmitter::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

OrderSubmitter::Outcome OrderSubmitter::submit(const QString &room, const QString &note,
                                               const OrderBasket &basket, std::optional<Receipt> unconfirmed)
{
    constexpr int Tries = 2;
    for (int attempt = 1;; ++attempt) {
        try {
            // A connection that died while idle is opened anew before the order starts.
            m_fmodule.ADOTransaksi.ensureAlive();
            return writeOrder(room, note, basket, unconfirmed);
        } catch (const roomdeck::Failure &failure) {
            const auto *dbError = dynamic_cast<const DbError *>(&failure);
            if (dbError && dbError->connectionLost() && attempt < Tries)
                continue;
            // Whatever failed since (the numbering busy too), an order whose COMMIT got no
            // answer may be stored: it must not be reported as not written.
            if (unconfirmed)
                return {Outcome::Status::Unconfirmed, *unconfirmed};
            throw;
        }
    }
}

bool OrderSubmitter::isStored(const Receipt &receipt)
{
    DbQuery query(m_fmodule.ADOTransaksi);
    query.exec(statement::storedOrderHeader(receipt.orderCode, receipt.idroom, receipt.jamorder));
    const bool found = query.next();
    query.close();
    return found;
}

OrderSubmitter::Outcome OrderSubmitter::writeOrder(const QString &room, const QString &note,
                                                   const OrderBasket &basket,
                                                   std::optional<Receipt> &committing)
{
    DbQuery Adosave(m_fmodule.ADOTransaksi);

    Adosave.exec(statement::checkedInRoom(room));
    int rooms = 0;
    qint64 idkamar = 0;
    QString orderid;
    while (Adosave.next()) {
        if (rooms++ == 0) {
            idkamar = Adosave.value(QStringLiteral("idkamar")).toLongLong();
            orderid = Adosave.value(QStringLiteral("orderid")).toString();
        }
    }
    Adosave.close();
    if (rooms != 1)
        return committing ? Outcome{Outcome::Status::Unconfirmed, *committing} : Outcome{};

    const NumberingLock lock(Adosave, m_lockWaitSeconds);
    // Looked up only under the lock: the session that sent the COMMIT held it, so it has
    // committed or ended by now, and the answer cannot change after the look-up.
    if (committing) {
        if (isStored(*committing))
            return {Outcome::Status::Stored, *committing};
        committing.reset();
    }
    QString takenError;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Transaction transaction(Adosave);
        // One reading of the clock per attempt, so the code's day is the day searched.
        const QDateTime now = m_clock();
        const QString day = now.toString(QStringLiteral("yyMMdd"));
        const int sequence = highestSequence(Adosave, day) + 1;
        if (sequence > MaxSequence)
            throw roomdeck::GuestFailure(guestmessage::OrdersFullToday,
                                         QStringLiteral("Every order number of %1 is used").arg(day));
        const Receipt receipt{QStringLiteral("RO") + day +
                                  QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0')),
                              idkamar, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};

        if (!insertHeader(Adosave,
                          statement::insertOrderHeader(receipt.orderCode, idkamar, receipt.jamorder, note))) {
            takenError = QStringLiteral("Order code %1 is taken").arg(receipt.orderCode);
            continue;
        }
        for (const BasketLine &line : basket.lines())
            Adosave.exec(
                statement::insertOrderLine(receipt.orderCode, line.idmenu, line.qty, orderid, line.catatan));
        Adosave.close();
        committing = receipt;
        try {
            transaction.commit();
        } catch (const DbError &e) {
            // Refused by the server: certainly not stored.
            if (!e.connectionLost())
                committing.reset();
            throw;
        }
        return {Outcome::Status::Stored, receipt};
    }
    throw DbError(takenError);
}
