/*
 * Checks that ConnectionString::parse pulls host, port, database, user, password and the option
 * flag out of an ODBC-style text, and that quoted() produces a value parse reads back unchanged.
 * Key names match in any case, only the first '=' of a field splits key from value, and a port
 * follows the host after a colon.
 */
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
    // Without a port the result is 3306, and a non-numeric one such as db.local:x leaves the whole
    // text as the host. Option=3 and option=2 give foundRows() true, Option=0 false. Inside braces
    // '}}' reads as one '}', so {p;w}}d} yields p;w}d.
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
        // A value in braces may hold ";" and "}" (doubled).
        {QStringLiteral("Server=h;Database=d;User={we;ird};Password={p;w}}d};Option=3;"), QStringLiteral("h"),
         3306, QStringLiteral("d"), QStringLiteral("we;ird"), QStringLiteral("p;w}d"), true},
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

// Whatever a venue's password holds, it comes back out of the text as it went in.
TEST(ConnectionString, AQuotedValueReadsBackUnchanged)
{
    for (const QString password :
         {QStringLiteral("plain"), QStringLiteral("semi;colon"), QStringLiteral("{brace}"),
          QStringLiteral("}{;}}"), QStringLiteral("a=b;Option=0"), QString()}) {
        // The Option field after the password must still read as 3, so a password like
        // a=b;Option=0 shows that quoting keeps it from adding a field of its own.
        const QString text = QStringLiteral("Server=h;Database=d;User=u;Password=") +
                             ConnectionString::quoted(password) + QStringLiteral(";Option=3;");
        const ConnectionString parsed = ConnectionString::parse(text);
        EXPECT_EQ(parsed.password, password) << text.toStdString();
        EXPECT_EQ(parsed.option, 3) << text.toStdString();
    }
}

} // namespace
