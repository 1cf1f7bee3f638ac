// The tablet's entry: the settings module, then the loading window, which opens the
// player window on its third tick. No command-line argument is read.
#include "app/platform.h"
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
    return app.exec();
}
