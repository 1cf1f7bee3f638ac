// The tablet's entry: the settings module, then the loading window, which opens the
// player window on its third tick. No command-line argument is read.
#include "app/platform.h"
#include "app/termination_signals.h"
#include "app/tfloading.h"
#include "app/tfplayer.h"
#include "data/tfmodule.h"
#include "log/activity_log.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    Tfmodule fmodule(QDir::currentPath());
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
    return app.exec();
}
