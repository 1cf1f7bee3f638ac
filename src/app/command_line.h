#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line. Without arguments it runs the
// tablet in the process's working folder, as it always has.
struct CommandLine
{
    enum class Mode { Run, Check, Help, Version, Error };

    Mode mode = Mode::Run;
    // The working folder given with --workdir; empty: the process's own.
    QString workdir;
    // Why the command line was refused (Mode::Error).
    QString error;

    // `arguments` as in main's argv, the program's name first.
    static CommandLine parse(const QStringList &arguments);

    static QString helpText();
    static QString versionText();

    // Exit statuses, as --help states them.
    static constexpr int ExitOk = 0;
    static constexpr int ExitCheckFailed = 1;
    static constexpr int ExitUsage = 2;
};
