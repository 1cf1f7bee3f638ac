/*
 * Runs the player-sim program as a child process and talks to it over loopback through
 * playerlink's TIMCClient. The PlayerSim helper starts the program on port 0 and learns the chosen
 * port from its printed output. It sends each command as a request ID with a Command field of
 * Synchronous and reads the String field of the answer. One test checks canned answers and a clean
 * stop on SIGTERM. The other points the program at a fresh songs database and checks that it plays
 * one room's playlist entries in order and removes each one it plays.
 */
#include "link/timc_client.h"
#include "room_player.h"
#include "test_database.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The real player-sim program on a free loopback port.
class PlayerSim
{
public:
    explicit PlayerSim(const QStringList &arguments = {})
    {
        m_process.setProgram(QStringLiteral(ROOMDECK_BINARY_DIR "/tools/player-sim/player-sim"));
        // Port 0 makes the program take any free port, which the loop below reads back from its
        // output.
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
        m_process.start();
        // Its first line names the port it took.
        const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:([0-9]+)"));
        // Reads output until the listening line appears. If no output arrives within 10 s, the
        // loop ends with m_port still 0, which the tests assert against. Everything read is kept
        // in m_output so that terminate() can return it whole.
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            m_output += m_process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                m_port = match.captured(1).toInt();
        }
        m_client.setServerAddress(QStringLiteral("127.0.0.1:%1").arg(m_port));
    }

    ~PlayerSim()
    {
        // A process that is still running when the helper goes out of scope is killed, so a failed
        // assertion does not leave it behind.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    int port() const { return m_port; }

    // The answer text, or "<failure>" when the exchange did not give a valid answer.
    QString send(const QString &command)
    {
        playerlink::TMessageData request;
        request.setId(command);
        request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
        const playerlink::IMessageData answer = m_client.executeRequest(request, 10000);
        // Any exchange the client does not mark valid, including the player's failure answer,
        // reads as <failure>, so tests can compare it like any other answer text.
        if (!m_client.answerValid())
            return QStringLiteral("<failure>");
        return answer->data().readUTF8String(QStringLiteral("String"));
    }

    const playerlink::TIMCClient &client() const { return m_client; }

    // Stops it the way a service manager does; returns everything it printed.
    QString terminate(int *exitCode)
    {
        // On Unix QProcess::terminate sends SIGTERM. A crash gives -1 instead of an exit code, so
        // an exit code of 0 below means the program stopped normally.
        m_process.terminate();
        m_process.waitForFinished(10000);
        *exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        return QString::fromUtf8(m_output + m_process.readAllStandardOutput());
    }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
    playerlink::TIMCClient m_client;
};

// Builds the answer expected when a song starts: song(1042) gives 5#0#1042.
QString song(int id)
{
    return QStringLiteral("5#0#%1").arg(id);
}

} // namespace

TEST(PlayerSimProgram, AnswersOverTheWireAndStopsOnSigterm)
{
    PlayerSim sim;
    ASSERT_NE(sim.port(), 0);

    EXPECT_EQ(sim.send(QStringLiteral("GO#")), QStringLiteral("1#50;50;0"));
    EXPECT_EQ(sim.send(QStringLiteral("27#75")), QStringLiteral("9#75"));
    EXPECT_EQ(sim.send(QStringLiteral("2#b")), song(1021)); // the built-in list
    // The expected answer embeds RoomPlayer::songLength, so the program is expected to report the
    // same song lengths as RoomPlayer.
    EXPECT_EQ(sim.send(QStringLiteral("34#20")), QStringLiteral("7#20#%1").arg(RoomPlayer::songLength(1021)));
    EXPECT_TRUE(sim.send(QStringLiteral("33#")).startsWith(QStringLiteral("11#1021;")));
    // An unknown command comes back as the failure mark, which the client reports with the error
    // text checked below.
    EXPECT_EQ(sim.send(QStringLiteral("what")), QStringLiteral("<failure>"));
    EXPECT_EQ(sim.client().errorDesc(),
              QStringLiteral("Unhandled error while executing request on the server"));

    int exitCode = 0;
    const QString log = sim.terminate(&exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("GO# -> 1#50;50;0"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("what -> failure"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("player-sim stopped"))) << log.toStdString();
}

TEST(PlayerSimProgram, PlaysTheRoomsPlaylistFromTheSongsDatabase)
{
    if (!testdb::serverAvailable())
        GTEST_SKIP() << "no private MariaDB (run through scripts/test)";
    testdb::FreshDatabases db;
    // Playing order is idplaylist; another room's entries stay where they are.
    testdb::runSql(db.songs(),
                   QStringLiteral("INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu) VALUES "
                                  "('VIP 1', 2, 'k2', 1107), ('VIP 1', 1, 'k1', 1042), "
                                  "('VIP 2', 1, 'k3', 1300);"));
    // The database options point the program at the fresh songs database, and --room limits it to
    // VIP 1's entries.
    PlayerSim sim({QStringLiteral("--db-host"), testdb::host(), QStringLiteral("--db-port"),
                   QString::number(testdb::port()), QStringLiteral("--db-user"), testdb::appUser(),
                   QStringLiteral("--db-password"), testdb::appPassword(), QStringLiteral("--db-name"),
                   db.songs(), QStringLiteral("--room"), QStringLiteral("VIP 1")});
    ASSERT_NE(sim.port(), 0);

    // Getting 1042 first shows that idplaylist, not insertion order, decides the order. That row
    // is then gone from the table, while VIP 2's row stays.
    EXPECT_EQ(sim.send(QStringLiteral("2#b")), song(1042));
    const auto left =
        testdb::query(db.songs(), QStringLiteral("SELECT namaroom, idlagu FROM playlist ORDER BY id"));
    EXPECT_EQ(left, (std::vector<QStringList>{{QStringLiteral("VIP 1"), QStringLiteral("1107")},
                                              {QStringLiteral("VIP 2"), QStringLiteral("1300")}}));
    EXPECT_EQ(sim.send(QStringLiteral("2#b")), song(1107));
    // With VIP 1's entries used up the answer is 0#, and only VIP 2's row is left.
    EXPECT_EQ(sim.send(QStringLiteral("2#b")), QStringLiteral("0#"));
    EXPECT_EQ(testdb::query(db.songs(), QStringLiteral("SELECT COUNT(*) FROM playlist")),
              (std::vector<QStringList>{{QStringLiteral("1")}}));
}
