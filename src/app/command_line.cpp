/*
 * Turns main's argument list into a CommandLine holding a mode, an absolute working folder or the
 * reason for a refusal, and supplies the fixed help and version texts. parse scans the arguments
 * left to right. --help and --version end the scan at once. --check only sets a flag, which
 * becomes Check or Run after every argument has been accepted. --workdir takes its folder either
 * after "=" or as the next argument, and the folder must exist.
 */
#include "command_line.h"

#include <QDir>
#include <QFileInfo>

#ifndef ROOMDECK_VERSION
// A build without ROOMDECK_VERSION defined reports "roomdeck 0".
#define ROOMDECK_VERSION "0"
#endif

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine out;
    bool check = false;
    // Sets the error mode and reason on out and returns a copy of it, so each refusal below is a
    // single return statement.
    const auto refuse = [&out](const QString &why) {
        out.mode = Mode::Error;
        out.error = why;
        return out;
    };
    // Starts at 1 to skip the program's name. For {"roomdeck", "--check", "--help"} the result is
    // Help, because help returns before the check flag is turned into a mode.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out.mode = Mode::Help;
            return out;
        }
        if (argument == QLatin1String("--version")) {
            out.mode = Mode::Version;
            return out;
        }
        if (argument == QLatin1String("--check")) {
            check = true;
        } else if (argument == QLatin1String("--workdir") ||
                   argument.startsWith(QLatin1String("--workdir="))) {
            QString folder;
            if (argument.startsWith(QLatin1String("--workdir="))) {
                // "--workdir=/srv/room" yields "/srv/room". A bare "--workdir=" yields an empty
                // folder, which is refused below.
                folder = argument.mid(int(qstrlen("--workdir=")));
            } else if (i + 1 < arguments.size()) {
                // The pre-increment consumes the folder so the loop does not read it again as an
                // argument. "--workdir --check" therefore takes "--check" as the folder name.
                folder = arguments.at(++i);
            } else {
                return refuse(QStringLiteral("--workdir needs a folder"));
            }
            if (folder.isEmpty())
                return refuse(QStringLiteral("--workdir needs a folder"));
            // A relative folder is tested and made absolute against the process's current folder.
            // A second --workdir replaces the first.
            if (!QFileInfo(folder).isDir())
                return refuse(QStringLiteral("working folder %1 does not exist").arg(folder));
            out.workdir = QDir(folder).absolutePath();
        } else {
            return refuse(QStringLiteral("unknown argument: %1").arg(argument));
        }
    }
    // The mode is only decided here, so --check counts wherever it stands among the arguments.
    out.mode = check ? Mode::Check : Mode::Run;
    return out;
}

QString CommandLine::versionText()
{
    // The macro joins the literal at compile time, giving for example "roomdeck 0\n".
    return QStringLiteral("roomdeck " ROOMDECK_VERSION "\n");
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Usage: roomdeck [--workdir DIR] [--check]\n"
        "       roomdeck --help | --version\n"
        "\n"
        "The guest tablet of one karaoke room: pairs with the room, steers the room's\n"
        "player, searches the songs, builds the playlist and takes orders.\n"
        "\n"
        "Options:\n"
        "  --workdir DIR  use DIR as the working folder instead of the current one\n"
        "  --check        check the setup and exit: print the settings found, then for\n"
        "                 each of the three database connections whether the server can\n"
        "                 be reached, the login is accepted, the database is present and\n"
        "                 every stored procedure the tablet calls is there; and whether\n"
        "                 the skin is found and loads. Needs no display.\n"
        "  --help         show this text and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Files, in the working folder:\n"
        "  setting.ini     the settings: [PlayerKaraoke] ServerLaguHost, DatabaseLagu,\n"
        "                  MonitorPerintah; [Transaksi] ServerTransaksi, DatabaseTransaksi;\n"
        "                  [Database] User, Password (the database account; without\n"
        "                  them the built-in account is used). A server is host or\n"
        "                  host:port.\n"
        "  tools/gambar/   the skin (main.qml, loading.gif, standby.png); without one\n"
        "                  the packaged default skin is used\n"
        "                  (<program folder>/../share/roomdeck/tools/gambar/).\n"
        "  log/            the activity log, one numbered file per run.\n"
        "\n"
        "Exit status:\n"
        "  0  success; for --check: every check passed\n"
        "  1  --check found a problem\n"
        "  2  the command line was wrong\n"
        "\n"
        "SIGTERM, SIGINT and SIGHUP end the program in order: the room's player hears\n"
        "goodbye and the log is complete. Under systemd it reports READY=1 and keeps the\n"
        "service watchdog fed from its user-interface thread.\n");
}
