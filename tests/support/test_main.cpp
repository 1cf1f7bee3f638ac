// The one test main: every suite runs inside a QApplication, offscreen unless the
// caller chose another platform, with the skin renderer the program uses.
#include "skin/skin_host.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    roomdeck::SkinHost::chooseRenderer();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
