// Orders whose connection is lost on the way, cut at a chosen statement by a proxy in
// front of the server: the order is stored exactly once, or the guest learns that its
// outcome is open and the next try finds it.
#include "data/db_error.h"
#include "stall_proxy.h"
#include "submitter_fixture.h"

#include <optional>
#include <vector>

namespace {

using Cut = StallProxy::Cut;
using Status = OrderSubmitter::Outcome::Status;

const QByteArray Header = "INSERT INTO torder_room ";
const QByteArray Line = "INSERT INTO torderroom_rinci ";
const QByteArray Commit = "COMMIT";
const QByteArray LookUp = "SELECT co FROM torder_room WHERE";

class OrderRecovery : public SubmitterFixture
{
protected:
    QString transactionsServer() const override { return proxy.address(); }

    void SetUp() override
    {
        SubmitterFixture::SetUp();
        basket.add("41", 2, "LESS SUGAR", "NASI GORENG");
        basket.add("51", 1, "", "ES TEH");
        // Opened before any cut is set: the connection commits once right after it opens,
        // and that COMMIT is not the order's.
        module->ADOTransaksi.ensureAlive();
    }

    // Every stored order with its number of lines.
    std::vector<QStringList> ordersWithLines()
    {
        return rows(
            QStringLiteral("SELECT o.co, COUNT(r.co) FROM torder_room o "
                           "LEFT JOIN torderroom_rinci r ON r.co = o.co GROUP BY o.co ORDER BY o.co"));
    }

    StallProxy proxy{testdb::host(), testdb::port()};
};

struct Case
{
    const char *what;
    std::vector<std::pair<QByteArray, Cut>> cuts;
};

TEST_F(OrderRecovery, AConnectionLostOnceStoresTheOrderOnce)
{
    const Case cases[] = {
        {"lost before the header", {{Header, Cut::BeforeRequest}}},
        {"lost between header and lines", {{Line, Cut::BeforeRequest}}},
        {"COMMIT never reached the server", {{Commit, Cut::BeforeRequest}}},
        {"the server committed, its answer was lost", {{Commit, Cut::AfterAnswer}}},
    };
    OrderSubmitter submitter(*module, &march5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testdb::runSql(databases.transactions(), "DELETE FROM torderroom_rinci; DELETE FROM torder_room;");
        for (const auto &[pattern, cut] : c.cuts)
            proxy.cutAt(pattern, cut);

        const OrderSubmitter::Outcome outcome = submitter.submit("VIP 3", "NO ICE", basket);

        EXPECT_EQ(proxy.cutsLeft(), 0) << "the connection was never cut";
        EXPECT_EQ(outcome.status, Status::Stored);
        EXPECT_EQ(outcome.orderCode(), "RO2403050001");
        EXPECT_EQ(ordersWithLines(), (std::vector<QStringList>{{"RO2403050001", "2"}}));
    }
}

// A second loss before COMMIT: nothing is stored, and the caller hears of a lost
// connection, not of an order.
TEST_F(OrderRecovery, AConnectionLostTwiceBeforeCommitStoresNothing)
{
    proxy.cutAt(Header, Cut::BeforeRequest);
    proxy.cutAt(Line, Cut::BeforeRequest);
    OrderSubmitter submitter(*module, &march5);
    try {
        submitter.submit("VIP 3", "NO ICE", basket);
        FAIL() << "an order was reported";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
    }
    EXPECT_EQ(proxy.cutsLeft(), 0);
    EXPECT_TRUE(ordersWithLines().empty());
}

// COMMIT got no answer and the look-up after it was lost as well: the outcome is open.
// The next submission of the same order looks it up first, and whichever way the COMMIT
// went, the order is stored once.
TEST_F(OrderRecovery, AnOrderWhoseCommitStaysUnknownIsLookedUpBeforeItIsWrittenAgain)
{
    struct Ending
    {
        const char *what;
        Cut commitCut;
    };
    const Ending endings[] = {
        {"the server had committed", Cut::AfterAnswer},
        {"the server never got COMMIT", Cut::BeforeRequest},
    };
    OrderSubmitter submitter(*module, &march5);
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        testdb::runSql(databases.transactions(), "DELETE FROM torderroom_rinci; DELETE FROM torder_room;");
        proxy.cutAt(Commit, e.commitCut);
        proxy.cutAt(LookUp, Cut::BeforeRequest);

        const OrderSubmitter::Outcome open = submitter.submit("VIP 3", "NO ICE", basket);
        EXPECT_EQ(proxy.cutsLeft(), 0);
        ASSERT_EQ(open.status, Status::Unconfirmed);
        EXPECT_EQ(open.receipt.orderCode, "RO2403050001");
        EXPECT_EQ(open.receipt.idroom, 12);
        EXPECT_EQ(open.receipt.jamorder, "2024-03-05 21:14:09");

        const OrderSubmitter::Outcome again = submitter.submit("VIP 3", "NO ICE", basket, open.receipt);
        EXPECT_EQ(again.status, Status::Stored);
        EXPECT_EQ(again.orderCode(), "RO2403050001");
        EXPECT_EQ(ordersWithLines(), (std::vector<QStringList>{{"RO2403050001", "2"}}));
    }
}

// The look-up matches room and time as well as the code: a code that another room took
// after this tablet's order was rolled back is not taken for this order.
TEST_F(OrderRecovery, ACodeTakenMeanwhileByAnotherRoomIsNotMistakenForTheOrder)
{
    const OrderSubmitter::Receipt lost{"RO2403050001", 12, "2024-03-05 21:14:09"};
    testdb::runSql(databases.transactions(),
                   "INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES "
                   "('RO2403050001', 15, '2024-03-05 21:14:10', 'OTHER ROOM', 1);");
    OrderSubmitter submitter(*module, &march5);
    const OrderSubmitter::Outcome outcome = submitter.submit("VIP 3", "NO ICE", basket, lost);
    EXPECT_EQ(outcome.status, Status::Stored);
    EXPECT_EQ(outcome.orderCode(), "RO2403050002");
    EXPECT_EQ(ordersWithLines(), (std::vector<QStringList>{{"RO2403050001", "0"}, {"RO2403050002", "2"}}));
}

} // namespace
