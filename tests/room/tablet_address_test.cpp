// Which address the tablet gives its player.
#include "room/tablet_address.h"

#include <gtest/gtest.h>

namespace {

TEST(TabletAddress, AnAddressThePlayerCanReachComesFirstAndLoopbackOnlyWhenNothingElse)
{
    struct Case
    {
        const char *name;
        QString connection;
        QStringList interfaces;
        QString hostName;
        QString given;
    };
    const Case cases[] = {
        {"the connection's own end", "192.168.1.20", {"10.0.0.5"}, "127.0.1.1", "192.168.1.20"},
        {"host name on 127.0.1.1, player on this machine",
         "127.0.0.1",
         {"10.0.0.5", "172.16.0.2"},
         "127.0.1.1",
         "10.0.0.5"},
        {"no connection yet", "", {"10.0.0.5"}, "127.0.1.1", "10.0.0.5"},
        {"no interface up: the host name", "127.0.0.1", {}, "192.168.10.7", "192.168.10.7"},
        {"nothing but loopback", "127.0.0.1", {}, "127.0.1.1", "127.0.0.1"},
        {"nothing at all", "", {}, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tabletAddress(c.connection, c.interfaces, c.hostName), c.given) << c.name;
}

} // namespace
