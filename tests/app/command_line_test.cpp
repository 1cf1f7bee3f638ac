// The program's command line: what each form asks for, and what the real program
// prints and returns for it.
#include "app/command_line.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

using Mode = CommandLine::Mode;

// Each argument list is parsed with a program name in front. Mode, working folder and error text
// are checked together, so fields the case leaves empty must stay empty.
TEST(CommandLine, EachFormAsksForItsMode)
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    struct Case
    {
        QStringList arguments;
        Mode mode;
        QString workdir;
        QString error;
    };
    // The cases cover both "--workdir DIR" and "--workdir=DIR", either order with --check, --help
    // winning over --check, and a folder that must exist. The temporary folder exists; its
    // "missing" child does not.
    const Case cases[] = {
        {{}, Mode::Run, {}, {}},
        {{"--check"}, Mode::Check, {}, {}},
        {{"--workdir", dir}, Mode::Run, dir, {}},
        {{"--workdir=" + dir, "--check"}, Mode::Check, dir, {}},
        {{"--check", "--workdir", dir}, Mode::Check, dir, {}},
        {{"--check", "--help"}, Mode::Help, {}, {}},
        {{"--version"}, Mode::Version, {}, {}},
        {{"--workdir"}, Mode::Error, {}, "--workdir needs a folder"},
        {{"--workdir", dir + "/missing"},
         Mode::Error,
         {},
         "working folder " + dir + "/missing does not exist"},
        {{"--chek"}, Mode::Error, {}, "unknown argument: --chek"},
        {{"setting.ini"}, Mode::Error, {}, "unknown argument: setting.ini"},
    };
    for (const Case &c : cases) {
        const CommandLine parsed = CommandLine::parse(QStringList{"roomdeck"} + c.arguments);
        // Every expectation is labelled with the arguments, so a failure names its case.
        const std::string trace = c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.mode, c.mode) << trace;
        EXPECT_EQ(parsed.workdir, c.workdir) << trace;
        EXPECT_EQ(parsed.error, c.error) << trace;
    }
}

// Runs the built program with `arguments` in `folder`; its exit status and output.
std::pair<int, QString> runProgram(const QString &arguments, const QString &folder)
{
    // The command changes into the folder and uses the offscreen platform, so no display is
    // needed. It merges stderr into stdout, so error messages count as printed text. The folder
    // and binary paths are single-quoted.
    const QString command = QStringLiteral("cd '%1' && QT_QPA_PLATFORM=offscreen '%2' %3 2>&1")
                                .arg(folder, QStringLiteral(ROOMDECK_BINARY_DIR "/src/roomdeck"), arguments);
    FILE *pipe = ::popen(command.toLocal8Bit().constData(), "r");
    if (!pipe)
        return {-1, {}};
    QByteArray output;
    std::array<char, 4096> buffer;
    // Reads until fread returns 0, at end of output or on an error.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), qsizetype(n));
    const int status = ::pclose(pipe);
    // A normal exit yields its status. A signal, like a failed popen, yields −1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(output)};
}

TEST(RealProgramCommandLine, ExitStatusesAreTheDocumentedOnes)
{
    // The --check cases need the database server that testdb provides.
    ASSERT_TRUE(testdb::serverAvailable()) << "run through scripts/test";
    testdb::FreshDatabases databases;
    QTemporaryDir sound;
    // The sound folder gets settings and the image assets, so --check can pass there; the empty
    // folder has neither.
    ASSERT_TRUE(databases.writeSettings(sound.path()));
    QDir().mkpath(sound.filePath(QStringLiteral("tools/gambar")));
    const QString assets = QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/");
    for (const QString &name : QDir(assets).entryList(QDir::Files))
        QFile::copy(assets + name, sound.filePath(QStringLiteral("tools/gambar/") + name));
    QTemporaryDir empty;

    struct Case
    {
        QString arguments;
        QString folder;
        int status;
        QString printed;
    };
    // Exit status 0 means success, 1 a failed check and 2 a usage error. --workdir lets --check
    // run from the empty folder.
    const Case cases[] = {
        {"--version", empty.path(), 0, "roomdeck 0.1\n"},
        {"--help", empty.path(), 0, "Usage: roomdeck [--workdir DIR] [--check]"},
        {"--check", sound.path(), 0, "All checks passed."},
        {"--check --workdir '" + sound.path() + "'", empty.path(), 0, "All checks passed."},
        {"--check", empty.path(), 1, "setting.ini not found in"},
        {"--frobnicate", empty.path(), 2, "roomdeck: unknown argument: --frobnicate"},
    };
    for (const Case &c : cases) {
        const auto [status, printed] = runProgram(c.arguments, c.folder);
        EXPECT_EQ(status, c.status) << c.arguments.toStdString() << "\n" << printed.toStdString();
        // Only a key part of the output must appear, not the whole text.
        EXPECT_TRUE(printed.contains(c.printed)) << c.arguments.toStdString() << "\n"
                                                 << printed.toStdString();
    }
}

} // namespace
