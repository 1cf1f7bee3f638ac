// player-sim: a reference room player. Listens for the tablet's commands and answers
// them as the room's player computer would, keeping the room's volumes, key, vocal,
// sound mode and the song now playing. With a songs database it plays the room's
// playlist from there; without one, a short built-in list.
#include "builtin_song_queue.h"
#include "db_song_queue.h"
#include "link/message_server.h"
#include "room_player.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Set only between a successful listen and the return of run, so a signal outside that span does
// nothing.
playerlink::MessageServer *runningServer = nullptr;

void onSignal(int)
{
    if (runningServer != nullptr)
        runningServer->stop();
}

// One line with the local time. The C clock, not QDateTime: that one re-reads the time
// zone for every line, which would show in every exchange.
void say(const QString &line)
{
    // Builds "HH:MM:SS.mmm " before the line: strftime writes eight characters and snprintf
    // appends the milliseconds at that offset, so 19:00:05 with 123456789 ns gives "19:00:05.123
    // ". The 32-byte buffer has room for both.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char stamp[32];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::snprintf(stamp + length, sizeof stamp - length, ".%03ld ", now.tv_nsec / 1000000);
    const QByteArray text = QByteArray(stamp) + line.toUtf8() + '\n';
    // Written and flushed at once so each line appears immediately, even when stdout is a pipe.
    std::fwrite(text.constData(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The songs the player plays without a database: ids of the demo catalogue's first songs.
const std::vector<int> builtinPlaylist{1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ::tzset(); // once: localtime_r relies on it
    QCoreApplication::setApplicationName(QStringLiteral("player-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reference room player: answers the tablet's commands."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("IPv4 address to listen on."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port; 0 takes a free one."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption dbHost(QStringLiteral("db-host"), QStringLiteral("Songs database server."),
                                    QStringLiteral("host"));
    const QCommandLineOption dbPort(QStringLiteral("db-port"), QStringLiteral("Its port."),
                                    QStringLiteral("port"), QStringLiteral("3306"));
    const QCommandLineOption dbUser(QStringLiteral("db-user"), QStringLiteral("Database user."),
                                    QStringLiteral("user"), QStringLiteral("roomdeck"));
    const QCommandLineOption dbPassword(QStringLiteral("db-password"), QStringLiteral("Database password."),
                                        QStringLiteral("password"), QStringLiteral("karaoke-tablet"));
    const QCommandLineOption dbName(QStringLiteral("db-name"), QStringLiteral("Songs database name."),
                                    QStringLiteral("name"));
    const QCommandLineOption room(QStringLiteral("room"), QStringLiteral("Room name of the playlist."),
                                  QStringLiteral("name"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Also log each request's and answer's bytes in hex."));
    parser.addOptions({host, port, dbHost, dbPort, dbUser, dbPassword, dbName, room, verbose});
    parser.process(app);

    std::unique_ptr<SongQueue> songs;
    // A database queue only when --db-name is given; it needs --room to know whose playlist to
    // read, and the program exits with 2 without it.
    if (parser.isSet(dbName)) {
        if (!parser.isSet(room)) {
            std::fputs("player-sim: --db-name needs --room\n", stderr);
            return 2;
        }
        DbSongQueue::Options options;
        options.host = parser.value(dbHost).isEmpty() ? options.host : parser.value(dbHost);
        options.port = parser.value(dbPort).toInt();
        options.user = parser.value(dbUser);
        options.password = parser.value(dbPassword);
        options.database = parser.value(dbName);
        options.room = parser.value(room);
        songs = std::make_unique<DbSongQueue>(options);
    } else {
        songs = std::make_unique<BuiltinSongQueue>(builtinPlaylist);
    }

    QElapsedTimer clock;
    clock.start();
    // The player's clock is milliseconds since start; the lambda captures clock by reference, and
    // clock is declared first, so it outlives the player.
    RoomPlayer player(*songs, [&clock] { return clock.elapsed(); });
    const bool hex = parser.isSet(verbose);

    // The request's message id is the command text; an exception or a command the player does not
    // understand gets a failure reply, anything else its text as a UTF-8 string under the "String"
    // key.
    playerlink::MessageServer server([&](const playerlink::ReceivedRequest &request) {
        const QString command = request.message->id();
        std::optional<QString> text;
        try {
            text = player.answer(command);
        } catch (const std::exception &e) {
            say(QStringLiteral("%1 -> failure: %2").arg(command, QString::fromUtf8(e.what())));
            return playerlink::ServerReply::failure();
        }
        if (!text) {
            say(QStringLiteral("%1 -> failure: not understood").arg(command));
            return playerlink::ServerReply::failure();
        }
        playerlink::TMessageData answer;
        answer.data().writeUTF8String(QStringLiteral("String"), *text);
        playerlink::ServerReply reply = playerlink::ServerReply::answer(answer);
        say(QStringLiteral("%1 -> %2").arg(command, *text));
        // The hex dump shows the reply's finished bytes, so it comes after the reply is built.
        if (hex)
            say(QStringLiteral("  request %1\n  answer  %2")
                    .arg(QString::fromLatin1(request.raw.toHex(' ')),
                         QString::fromLatin1(reply.bytes().toHex(' '))));
        return reply;
    });

    try {
        // Port 0 lets the system pick one, and server.port() below reports the port actually
        // taken. A listen error ends the program with 1 before any signal handler is installed.
        server.listen(parser.value(host), parser.value(port).toInt());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "player-sim: %s\n", e.what());
        return 1;
    }
    runningServer = &server;
    // Handlers go in only after listen succeeded, with an empty mask and no flags, so SIGTERM and
    // SIGINT both end the server's run loop.
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    say(QStringLiteral("player-sim listening on %1:%2").arg(parser.value(host)).arg(server.port()));
    server.run(); // until SIGTERM or SIGINT
    // Cleared before the server goes out of scope, so a late signal never reaches a destroyed
    // server.
    runningServer = nullptr;
    say(QStringLiteral("player-sim stopped"));
    return 0;
}
