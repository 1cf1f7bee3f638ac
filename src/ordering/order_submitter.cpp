#include "order_submitter.h"

#include "data/call_texts.h"
#include "data/db_error.h"
#include "data/db_query.h"
#include "data/tfmodule.h"
#include "table/order_basket.h"

#include <QSqlError>
#include <QSqlQuery>

const QString OrderSubmitter::DayFullMessage =
    QStringLiteral("NOMOR ORDER HARI INI SUDAH HABIS (9999). ORDER TIDAK DISIMPAN, SILAKAN HUBUNGI OPERATOR");
const QString OrderSubmitter::LockBusyMessage =
    QStringLiteral("ORDER BELUM DISIMPAN: SERVER SEDANG SIBUK, SILAKAN COBA LAGI");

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
            throw roomdeck::Failure(OrderSubmitter::LockBusyMessage);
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

// One transaction on the calling thread's connection, rolled back unless committed.
class Transaction
{
public:
    explicit Transaction(DbConnection &connection) : m_db(connection.database())
    {
        if (!m_db.transaction())
            throw DbError(m_db.lastError().text());
    }

    ~Transaction()
    {
        if (!m_done)
            m_db.rollback();
    }

    void commit()
    {
        m_done = true;
        if (!m_db.commit()) {
            const QString message = m_db.lastError().text();
            m_db.rollback();
            throw DbError(message);
        }
    }

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

// The header insert, told apart by the server's error code: false when the order code is
// taken already, so that the order is numbered again.
bool insertHeader(DbConnection &connection, const QString &statement)
{
    QSqlQuery query(connection.database());
    if (query.exec(statement))
        return true;
    const QSqlError error = query.lastError();
    if (error.nativeErrorCode() == DuplicateKey)
        return false;
    connection.noteFailure(error);
    throw DbError(error.text());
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
                                               const OrderBasket &basket)
{
    DbConnection &connection = m_fmodule.ADOTransaksi;
    // A connection that died while idle (a restart, the server's idle limit) is opened
    // anew before the order starts on it.
    connection.ensureAlive();
    DbQuery Adosave(connection);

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
        return {false, {}};

    const NumberingLock lock(Adosave, m_lockWaitSeconds);
    QString takenError;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Transaction transaction(connection);
        // One reading of the clock per attempt, so the code's day is the day searched.
        const QDateTime now = m_clock();
        const QString day = now.toString(QStringLiteral("yyMMdd"));
        const int sequence = highestSequence(Adosave, day) + 1;
        if (sequence > MaxSequence)
            throw roomdeck::Failure(DayFullMessage);
        const QString orderCode =
            QStringLiteral("RO") + day + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));

        if (!insertHeader(connection, statement::insertOrderHeader(
                                          orderCode, idkamar,
                                          now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), note))) {
            takenError = QStringLiteral("Order code %1 is taken").arg(orderCode);
            continue;
        }
        for (const BasketLine &line : basket.lines())
            Adosave.exec(statement::insertOrderLine(orderCode, line.idmenu, line.qty, orderid, line.catatan));
        Adosave.close();
        transaction.commit();
        return {true, orderCode};
    }
    throw DbError(takenError);
}
