// Many tablets ordering at the same moment, each on its own connection: every order gets
// a code of its own, the day's sequence has neither duplicates nor gaps, and every line
// is written.
#include "submitter_fixture.h"

#include <QSet>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using OrderConcurrency = SubmitterFixture;

TEST_F(OrderConcurrency, ThirtyTwoTabletsNumberThreeThousandTwoHundredOrdersWithoutACollision)
{
    constexpr int Tablets = 32;
    constexpr int OrdersEach = 100;
    basket.add("41", 2, "LESS SUGAR", "NASI GORENG");
    basket.add("51", 1, "", "ES TEH");

    std::vector<QStringList> codes(Tablets);
    std::vector<QStringList> failures(Tablets);
    std::atomic<int> ready{0};
    std::vector<std::thread> tablets;
    for (int t = 0; t < Tablets; ++t) {
        tablets.emplace_back([&, t] {
            OrderSubmitter submitter(*module, &march5);
            const QString room = t % 2 ? QStringLiteral("VIP 3") : QStringLiteral("JOE'S");
            // Everyone starts together, so the first orders collide as hard as they can.
            ++ready;
            while (ready.load() < Tablets)
                std::this_thread::yield();
            for (int i = 0; i < OrdersEach; ++i) {
                try {
                    codes[t] << submitter.submit(room, QStringLiteral("T%1 #%2").arg(t).arg(i), basket)
                                    .orderCode();
                } catch (const std::exception &e) {
                    failures[t] << QString::fromUtf8(e.what());
                }
            }
            module->releaseThreadConnections();
        });
    }
    for (std::thread &tablet : tablets)
        tablet.join();

    QSet<QString> distinct;
    int written = 0;
    for (int t = 0; t < Tablets; ++t) {
        EXPECT_TRUE(failures[t].isEmpty()) << "tablet " << t << ": " << failures[t].join('\n').toStdString();
        for (const QString &code : codes[t])
            distinct.insert(code);
        written += int(codes[t].size());
    }
    EXPECT_EQ(written, Tablets * OrdersEach);
    EXPECT_EQ(distinct.size(), Tablets * OrdersEach);

    // The day's sequence on the server: 0001 to 3200, each once, each with its two lines.
    const auto summary = rows("SELECT COUNT(*), COUNT(DISTINCT co), MIN(RIGHT(co, 4)), MAX(RIGHT(co, 4)) "
                              "FROM torder_room WHERE co LIKE 'RO240305%'");
    EXPECT_EQ(summary.at(0), (QStringList{"3200", "3200", "0001", "3200"}));
    EXPECT_EQ(lineCount(), 2 * Tablets * OrdersEach);
    EXPECT_TRUE(rows("SELECT o.co FROM torder_room o LEFT JOIN torderroom_rinci r ON r.co = o.co "
                     "GROUP BY o.co HAVING COUNT(r.id) <> 2")
                    .empty())
        << "an order without its two lines";
    // Each tablet's notes arrived with their own codes, none lost.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT catatan) FROM torder_room").at(0).value(0), "3200");
}

} // namespace
