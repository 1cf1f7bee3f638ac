#include "data/connection_string.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, ParsesTheFieldsTheDriverNeeds)
{
    struct Case
    {
        QString text;
        QString host;
        int port;
        QString database;
        QString user;
        QString password;
        bool foundRows;
    };
    const Case cases[] = {
        {QStringLiteral(
             "Driver={MySQL ODBC 5.1 Driver};Server=10.0.0.1;Database=lagu;User=u;Password=p;Option=3;"),
         QStringLiteral("10.0.0.1"), 3306, QStringLiteral("lagu"), QStringLiteral("u"), QStringLiteral("p"),
         true},
        {QStringLiteral(
             "Driver={MySQL ODBC 5.1 Driver};Server=127.0.0.1:3307;Database=;User=u;Password=;Option=0;"),
         QStringLiteral("127.0.0.1"), 3307, QString(), QStringLiteral("u"), QString(), false},
        // A colon without a usable port stays part of the host name.
        {QStringLiteral("Server=db.local:x;database=d;user=a;password=b=c;option=2"),
         QStringLiteral("db.local:x"), 3306, QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b=c"),
         true},
    };
    for (const Case &c : cases) {
        const ConnectionString parsed = ConnectionString::parse(c.text);
        EXPECT_EQ(parsed.host, c.host) << c.text.toStdString();
        EXPECT_EQ(parsed.port, c.port) << c.text.toStdString();
        EXPECT_EQ(parsed.database, c.database) << c.text.toStdString();
        EXPECT_EQ(parsed.user, c.user) << c.text.toStdString();
        EXPECT_EQ(parsed.password, c.password) << c.text.toStdString();
        EXPECT_EQ(parsed.foundRows(), c.foundRows) << c.text.toStdString();
    }
}

} // namespace
