/*
 * Tests TIMCClient, playerlink's request-answer client, against a ScriptedPlayer that replays
 * queued replies and records what it receives, and against a raw listener for a slow peer. The
 * client is pointed at a host:port address. executeRequest connects, sends one framed request,
 * reads one answer and disconnects, while connectClient, executeConnectedRequest and
 * disconnectClient do the same steps separately. After each exchange, answerValid, lastError and
 * errorDesc describe the outcome, and a failed exchange still yields an answer object whose text
 * reads empty. Connect problems come out as exceptions: net::SocketError with an OS error number,
 * or roomdeck::Failure.
 */
#include "link/framing.h"
#include "link/timc_client.h"
#include "net/socket_error.h"
#include "net/tcp_listener.h"
#include "scripted_player.h"
#include "wire_bytes.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>

using playerlink::ServerReply;
using playerlink::TIMCClient;
using playerlink::TMessageData;

namespace {

// Each request carries the command text as its ID and a Command field of Synchronous, which the
// scripted player reports back as id and command.
TMessageData command(const QString &text)
{
    TMessageData request;
    request.setId(text);
    request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
    return request;
}

QString answerText(const playerlink::IMessageData &answer)
{
    // An answer's text is its String field, and an answer without one reads as empty.
    return answer->data().readUTF8String(QStringLiteral("String"));
}

QByteArray bigEndian(qint64 value)
{
    QByteArray out(8, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// A loopback port with nobody listening on it.
int closedPort()
{
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    return listener.port();
}

class ClientTest : public ::testing::Test
{
protected:
    // Every fixture test talks to the scripted player's own address.
    ClientTest() { client.setServerAddress(player.address()); }

    ScriptedPlayer player;
    TIMCClient client;
};

} // namespace

TEST_F(ClientTest, AnExchangeSendsTheRequestInOnePieceAndReadsTheAnswerText)
{
    // The execute timeout starts at 60000 when it has not been set.
    EXPECT_EQ(client.executeTimeout(), 60000U);
    player.queueText(QStringLiteral("9#40"));

    const playerlink::IMessageData answer = client.executeRequest(command(QStringLiteral("2#b")), 10000);

    EXPECT_TRUE(client.answerValid());
    // executeRequest leaves the client disconnected once the answer is read.
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(answerText(answer), QStringLiteral("9#40"));
    const auto received = player.received();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].id, QStringLiteral("2#b"));
    EXPECT_EQ(received[0].command, QStringLiteral("Synchronous"));
    // The scripted player got the whole frame at once, matching the known 59-byte request byte for
    // byte, with its payload after the 22-byte header.
    EXPECT_EQ(received[0].raw.toHex(' '), nextRequestBytes().toHex(' '));
    EXPECT_EQ(received[0].payload, nextRequestBytes().mid(22));
}

TEST_F(ClientTest, TheClientIsReusedWithAConnectionPerExchange)
{
    const QStringList sent{QStringLiteral("27#75"), QStringLiteral("0##"), QStringLiteral("GI#")};
    for (const QString &text : sent) {
        // The same client connects again for each command, so each exchange runs on its own
        // connection, closed before the next one.
        client.connectClient(10000);
        EXPECT_TRUE(client.isConnected());
        player.queueText(text + QStringLiteral(" ok"));
        EXPECT_EQ(answerText(client.executeConnectedRequest(command(text))), text + QStringLiteral(" ok"));
        client.disconnectClient();
        EXPECT_FALSE(client.isConnected());
    }
    // The player recorded the commands in the order they were sent, one per connection.
    EXPECT_EQ(player.commands(), sent);
}

TEST_F(ClientTest, EveryWayAPlayerCanAnswer)
{
    TMessageData named;
    named.setId(QStringLiteral("ack"));
    named.data().writeUTF8String(QStringLiteral("String"), QStringLiteral("3#2"));
    const QByteArray full = playerlink::encodeFrame(named);

    struct Case
    {
        const char *what;
        ServerReply reply;
        bool valid;
        QString text;
        QString id;
        QString error; // empty: any non-empty description
    };
    // The cases run in order on one client and one player, each queued reply answering one
    // executeRequest of 38#. The no-ID case takes the encoded ack frame from byte 14, past its
    // 8-byte ID length and 6-byte ID, and puts a zero ID length in front, so the payload length
    // and payload follow directly. The cut-off case keeps the ack ID although the answer is
    // invalid.
    const Case cases[] = {
        {"answer text", ScriptedPlayer::answerText(QStringLiteral("5#245#1021")), true, "5#245#1021", {}, {}},
        {"empty answer text, empty payload", ScriptedPlayer::answerText(QString()), true, {}, {}, {}},
        {"answer with an ID", ServerReply::answer(named), true, "3#2", "ack", {}},
        {"no ID, payload follows", ServerReply::raw(bigEndian(0) + full.mid(14)), true, "3#2", {}, {}},
        {"-1 failure mark",
         ServerReply::failure(),
         false,
         {},
         {},
         "Unhandled error while executing request on the server"},
        {"closed without a word", ServerReply::close(), false, {}, {}, {}},
        {"closed halfway through the payload",
         ServerReply::raw(full.left(full.size() - 3)),
         false,
         {},
         "ack",
         {}},
        {"negative payload length", ServerReply::raw(bigEndian(0) + bigEndian(-7)), false, {}, {}, {}},
        {"payload beyond the cap",
         ServerReply::raw(bigEndian(0) + bigEndian(Q_INT64_C(1) << 40)),
         false,
         {},
         {},
         {}},
        {"ID beyond the cap", ServerReply::raw(bigEndian(Q_INT64_C(1) << 62)), false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        player.queue(c.reply);
        const playerlink::IMessageData answer = client.executeRequest(command(QStringLiteral("38#")), 10000);
        EXPECT_EQ(client.answerValid(), c.valid) << c.what;
        EXPECT_EQ(answerText(answer), c.text) << c.what;
        EXPECT_EQ(answer->id(), c.id) << c.what;
        if (c.valid)
            continue;
        // An empty expected error only asks for some description, since those texts are not fixed
        // here.
        if (c.error.isEmpty()) {
            EXPECT_FALSE(client.errorDesc().isEmpty()) << c.what;
        } else {
            EXPECT_EQ(client.errorDesc(), c.error) << c.what;
        }
    }
    // Failed exchanges still sent their request, so there is one received request per case.
    EXPECT_EQ(player.received().size(), std::size(cases));
}

TEST_F(ClientTest, APlayerThatNeverAnswersTimesOut)
{
    // A 100 ms limit for the whole answer, against a player told to stay silent.
    client.setExecuteTimeout(100);
    player.queueSilence();
    client.connectClient(10000);
    const playerlink::IMessageData answer = client.executeConnectedRequest(command(QStringLiteral("33#")));
    EXPECT_FALSE(client.answerValid());
    // The timeout is reported as ETIMEDOUT, and the answer still reads as empty text.
    EXPECT_EQ(client.lastError(), static_cast<quint32>(ETIMEDOUT));
    EXPECT_FALSE(client.errorDesc().isEmpty());
    EXPECT_EQ(answerText(answer), QString());
    client.disconnectClient();

    // The link is fine for the next exchange.
    player.queueText(QStringLiteral("6#"));
    // After the timed-out exchange is disconnected, a fresh executeRequest on the same client gets
    // its answer.
    EXPECT_EQ(answerText(client.executeRequest(command(QStringLiteral("4#")), 10000)), QStringLiteral("6#"));
}

TEST(ClientLimit, APlayerThatTricklesBytesStillGetsOneLimitForTheWholeAnswer)
{
    // A peer that sends one byte of a long answer every 30 ms: each wait for bytes is
    // short, the answer never completes.
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    std::atomic<bool> done{false};
    // The peer retries accept every 2 ms until a client connects or the test is done. It then
    // sends an 8-byte big-endian ID length of 1000 followed by x bytes, one byte every 30 ms, for
    // up to 200 bytes, about 6 s in all.
    std::thread peer([&] {
        net::UniqueFd connection;
        while (!done && !connection.valid()) {
            connection = listener.accept();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const QByteArray frame = bigEndian(1000);
        for (int i = 0; !done && i < 200; ++i) {
            const char byte = i < frame.size() ? frame.at(i) : 'x';
            // MSG_NOSIGNAL stops a send on a closed connection from raising SIGPIPE, and the
            // failed send then ends the loop.
            if (::send(connection.get(), &byte, 1, MSG_NOSIGNAL) != 1)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });

    TIMCClient client;
    client.setServerAddress(QStringLiteral("127.0.0.1:%1").arg(listener.port()));
    // 300 ms for the whole answer, the time of ten trickled bytes.
    client.setExecuteTimeout(300);
    QElapsedTimer clock;
    clock.start();
    client.connectClient(10000);
    client.executeConnectedRequest(command(QStringLiteral("33#")));
    const qint64 took = clock.elapsed();
    client.disconnectClient();
    // done stops the peer thread's loops before the thread is joined.
    done = true;
    peer.join();

    EXPECT_FALSE(client.answerValid());
    EXPECT_EQ(client.lastError(), static_cast<quint32>(ETIMEDOUT));
    // Well short of the 6 s the trickle would last; per-read limits would never fire.
    EXPECT_LT(took, 2000);
}

TEST_F(ClientTest, AnExecuteWithoutAConnectionFailsQuietly)
{
    // Without a connectClient first, the call reports ENOTCONN and sends nothing.
    const playerlink::IMessageData answer = client.executeConnectedRequest(command(QStringLiteral("4#")));
    EXPECT_FALSE(client.answerValid());
    EXPECT_EQ(client.lastError(), static_cast<quint32>(ENOTCONN));
    EXPECT_TRUE(player.received().empty());
}

TEST(ClientConnect, UnusableAddressesFailTheConnect)
{
    struct Case
    {
        QString address;
        QString message; // empty: any message
        int osError;     // -1: not a socket error
    };
    const int refused = closedPort();
    // Blank addresses and unparsable host:port forms give roomdeck::Failure. Addresses that parse
    // but fail at the socket give net::SocketError with the OS error: EDESTADDRREQ for an empty
    // host, EINVAL for port 70000, which is above 65535, and ECONNREFUSED for the closed port.
    const Case cases[] = {
        {QString(), QStringLiteral("Server address is not defined!"), -1},
        {QStringLiteral(" \t\r\n"), QStringLiteral("Server address is not defined!"), -1},
        {QStringLiteral("127.0.0.1"), {}, -1}, // no colon: empty host, empty port
        {QStringLiteral("127.0.0.1:"), {}, -1},
        {QStringLiteral("127.0.0.1:80a"), {}, -1},
        {QStringLiteral(":%1").arg(refused), {}, EDESTADDRREQ},
        {QStringLiteral("127.0.0.1:70000"), {}, EINVAL},
        {QStringLiteral("127.0.0.1:%1").arg(refused), {}, ECONNREFUSED},
    };
    for (const Case &c : cases) {
        TIMCClient client;
        client.setServerAddress(c.address);
        // Every address must throw, and the catch that fires shows which kind of error it was.
        try {
            client.connectClient(1000);
            ADD_FAILURE() << "connected to " << c.address.toStdString();
        } catch (const net::SocketError &e) {
            EXPECT_EQ(e.osError(), c.osError) << c.address.toStdString() << ": " << e.what();
        } catch (const roomdeck::Failure &e) {
            EXPECT_EQ(c.osError, -1) << c.address.toStdString() << ": " << e.what();
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
            EXPECT_FALSE(e.message().isEmpty());
        }
        // A failed connect leaves the client disconnected, whichever exception was thrown.
        EXPECT_FALSE(client.isConnected()) << c.address.toStdString();
    }
}

TEST(ClientConnect, ABlankAroundTheAddressIsIgnoredAndNamesResolve)
{
    ScriptedPlayer player;
    TIMCClient client;
    // The spaces and tab around host:port are trimmed, and localhost is resolved to reach the
    // scripted player.
    client.setServerAddress(QStringLiteral("  localhost:%1\t").arg(player.port()));
    player.queueText(QStringLiteral("1#50;50;0"));
    EXPECT_EQ(answerText(client.executeRequest(command(QStringLiteral("GO#")), 10000)),
              QStringLiteral("1#50;50;0"));
}
