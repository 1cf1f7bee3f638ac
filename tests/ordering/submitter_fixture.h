/*
 * Gives each ordering test fresh databases, a settings folder that names them, a module built from
 * that folder, two checked-in rooms and an empty basket, all in that order in SetUp. Tests then
 * seed orders with addOrders and check the outcome through orderCodes, lineCount or rows, which
 * all query the transactions database. A subclass reroutes the transactions server by overriding
 * transactionsServer, which SetUp reads when it writes the settings. TearDown frees the module's
 * per-thread connections.
 */
#pragma once

#include "data/tfmodule.h"
#include "ordering/order_submitter.h"
#include "qt_print.h"
#include "table/order_basket.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The order submitter on fresh databases: the module reads a setting.ini that points at
// them, and the rooms of the worked example are in `kamar`.
class SubmitterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testdb::serverAvailable())
            << "run through scripts/test: the private MariaDB is not started";
        // SetUp runs on a fully built object, so an overriding transactionsServer is the one
        // called here.
        ASSERT_TRUE(databases.writeSettings(folder.path(), {}, transactionsServer()));
        module = std::make_unique<Tfmodule>(folder.path());
        // The doubled quote stores the room name as JOE'S.
        testdb::runSql(
            databases.transactions(),
            QStringLiteral("INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES "
                           "(12, 'VIP 3', 'INV-0815', 1, 1), (15, 'JOE''S', 'INV-0818', 1, 1);"));
        basket.openEmpty();
    }

    void TearDown() override { module->releaseThreadConnections(); }

    // "host:port" of the transactions server, when a test puts something in between.
    virtual QString transactionsServer() const { return {}; }

    static QDateTime march5() { return {QDate(2024, 3, 5), QTime(21, 14, 9)}; }

    void addOrders(const QStringList &codes)
    {
        // Codes are spliced into the SQL unescaped, so each must be free of single quotes; every
        // order goes to room 12.
        for (const QString &code : codes)
            testdb::runSql(databases.transactions(),
                           QStringLiteral("INSERT INTO torder_room (co, idroom, jamorder, catatan, status) "
                                          "VALUES ('%1', 12, '2024-03-01 10:00:00', '', 1);")
                               .arg(code));
    }

    std::vector<QStringList> rows(const QString &sql) { return testdb::query(databases.transactions(), sql); }

    QStringList orderCodes()
    {
        QStringList codes;
        for (const QStringList &row : rows(QStringLiteral("SELECT co FROM torder_room ORDER BY co")))
            codes << row.value(0);
        return codes;
    }

    int lineCount()
    {
        // COUNT(*) always yields one row, so at(0) holds even on an empty table, giving 0.
        return rows(QStringLiteral("SELECT COUNT(*) FROM torderroom_rinci")).at(0).value(0).toInt();
    }

    testdb::FreshDatabases databases;
    QTemporaryDir folder;
    std::unique_ptr<Tfmodule> module;
    OrderBasket basket;
};
