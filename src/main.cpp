// The tablet's entry: the settings module, then the loading window, which opens the
// player window on its third tick. Without arguments it runs in the process's working
// folder; --workdir names another one, --check checks a venue's setup (see --help).
#include "app/command_line.h"
#include "app/platform.h"
#include "app/service_notifier.h"
#include "app/setup_check.h"
#include "app/termination_signals.h"
#include "app/tfloading.h"
#include "app/tfplayer.h"
#include "data/tfmodule.h"
#include "log/activity_log.h"
#include "skin/skin_host.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int check(int argc, char *argv[], const QString &workingFolder)
{
    // The check loads the skin but shows nothing: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    roomdeck::SkinHost::chooseRenderer();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    SetupCheck check(out);
    return check.run(workingFolder) ? CommandLine::ExitOk : CommandLine::ExitCheckFailed;
}

int runTablet(int argc, char *argv[], const QString &workingFolder)
{
    roomdeck::SkinHost::chooseRenderer();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    Tfmodule fmodule(workingFolder);
    roomdeck::ActivityLog log;
    LinuxPlatform platform;

    Tfloading floading(fmodule, platform, [&](Tfloading &loading) -> std::unique_ptr<QWidget> {
        return std::make_unique<Tfplayer>(fmodule, log, platform, &loading);
    });
    floading.show();

    // Asked to end by the system or at the end of the session: the orderly close.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, &TerminationSignals::endProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, &TerminationSignals::endProgram);

    // Ready once the event loop runs; from then on the UI thread feeds the watchdog.
    ServiceNotifier service;
    QTimer::singleShot(0, &service, &ServiceNotifier::ready);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
        std::fputs(CommandLine::helpText().toLocal8Bit().constData(), stdout);
        return CommandLine::ExitOk;
    case CommandLine::Mode::Version:
        std::fputs(CommandLine::versionText().toLocal8Bit().constData(), stdout);
        return CommandLine::ExitOk;
    case CommandLine::Mode::Error:
        std::fprintf(stderr, "roomdeck: %s\nTry 'roomdeck --help'.\n",
                     commandLine.error.toLocal8Bit().constData());
        return CommandLine::ExitUsage;
    case CommandLine::Mode::Check:
    case CommandLine::Mode::Run:
        break;
    }
    const QString workingFolder = commandLine.workdir.isEmpty() ? QDir::currentPath() : commandLine.workdir;
    // Relative paths of the run (the log, the clock tool's output) follow the working folder.
    QDir::setCurrent(workingFolder);
    return commandLine.mode == CommandLine::Mode::Check ? check(argc, argv, workingFolder)
                                                        : runTablet(argc, argv, workingFolder);
}
