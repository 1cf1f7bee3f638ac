/*
 * Drives SkinHost as the host program and a user would: each test loads a QML fixture into a shown
 * host, then taps it, raises commands, writes variables or resizes it, and reads the outcome
 * through variable(), skin() and the fsCommand signal. SetUp connects fsCommand once per test, so
 * every emission of that test lands in received in emission order. Taps send real mouse events
 * through skintouch, so points are given in skin coordinates and the host's scaling decides where
 * they land.
 */
#include "skin/skin_host.h"
#include "skin_touch.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <thread>

using roomdeck::SkinHost;
using skintouch::fixture;

namespace {

// One recorded fsCommand emission: its command name and argument text.
struct Command
{
    QString command;
    QString args;
};

class SkinHostTest : public ::testing::Test
{
protected:
    // The host starts at 1280 x 768, the size at which the scaling test expects a scale of exactly
    // 1.0 before it resizes.
    void SetUp() override
    {
        host.resize(1280, 768);
        host.show();
        QObject::connect(&host, &SkinHost::fsCommand, [this](const QString &c, const QString &a) {
            received.push_back({c, a});
        });
    }

    SkinHost host;
    std::vector<Command> received;
};

} // namespace

TEST_F(SkinHostTest, ATappedButtonAndARaisedCommandReachTheSignal)
{
    // load returns an empty string on success and the error text otherwise.
    ASSERT_EQ(host.load(fixture("small_skin.qml")), "");

    skintouch::tap(host, QPointF(160, 230)); // the orange button
    host.raiseCommand("next", "args travel but nobody reads them");

    // The tap and raiseCommand reach the one signal in call order; the tap's command carries empty
    // args, while raiseCommand's args pass through unchanged.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].command, "next");
    EXPECT_EQ(received[0].args, "");
    EXPECT_EQ(received[1].command, "next");
    EXPECT_EQ(received[1].args, "args travel but nobody reads them");
}

TEST_F(SkinHostTest, SetVariableResolvesObjectNamesFromTheRoot)
{
    ASSERT_EQ(host.load(fixture("small_skin.qml")), "");

    struct Case
    {
        QString name;
        QString value;
        QString readBack; // where the value must show up
    };
    const Case cases[] = {
        {"_root.isimusic.text", "75", "_root.isimusic.text"},
        {"_root.panel.label.text", "nested", "_root.panel.label.text"},
        // As QObject::findChild: the root's own children are searched before their descendants.
        {"_root.label.text", "direct", "_root.label.text"},
    };
    // Each write is read back under the same name; the check after the loop then shows that
    // writing _root.label.text reached the root's own label and left panel's nested label at
    // nested.
    for (const Case &c : cases) {
        host.SetVariable(c.name, c.value);
        EXPECT_EQ(host.variable(c.readBack), c.value) << c.name.toStdString();
    }
    EXPECT_EQ(host.variable("_root.panel.label.text"), "nested");
}

TEST_F(SkinHostTest, NamesThatDoNotResolveAreIgnored)
{
    ASSERT_EQ(host.load(fixture("small_skin.qml")), "");
    const QString unresolved[] = {
        "_root.nothere.text",        // unknown object
        "_root.isimusic.nosuchprop", // unknown property: no dynamic property is invented
        "_root.panel.isimusic.text", // exists, but not below panel
        "root.isimusic.text",        // not from the root
        "isimusic.text",
        "_root..text", // an empty segment must not match an unnamed object
        "_root.isimusic.",
        "_root",
        "",
    };
    // No listed name may read back a value after the write; the checks after the loop show the
    // real properties kept their fixture values and that nosuchprop was not created.
    for (const QString &name : unresolved) {
        host.SetVariable(name, "changed");
        EXPECT_EQ(host.variable(name), "") << name.toStdString();
    }
    EXPECT_EQ(host.variable("_root.isimusic.text"), "0");
    EXPECT_EQ(host.variable("_root.panel.label.text"), "panel label");
    EXPECT_FALSE(host.skin()->findChild<QObject *>("isimusic")->property("nosuchprop").isValid());
}

TEST_F(SkinHostTest, AWriteFromAnotherThreadIsAppliedOnTheUiThread)
{
    ASSERT_EQ(host.load(fixture("small_skin.qml")), "");
    // join ensures the worker's write has been posted before the first read checks that it is
    // still pending.
    std::thread worker([this] { host.SetVariable("_root.isimusic.text", "from the worker"); });
    worker.join();
    EXPECT_EQ(host.variable("_root.isimusic.text"), "0"); // not yet: it travels as an event
    // Delivers the queued write on this thread, which applies it to the skin.
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_EQ(host.variable("_root.isimusic.text"), "from the worker");
}

TEST_F(SkinHostTest, AMissingOrBrokenSkinIsReportedAndTheHostGoesOnWithout)
{
    struct Case
    {
        QString file;
        QString errorPart;
    };
    const Case cases[] = {
        {"no_such_skin.qml", "no_such_skin.qml"},
        {"broken_skin.qml", "broken_skin.qml:"}, // the compiler's message names file and line
        {"silent_skin.qml", "fsCommand"},
        {"object_skin.qml", "not an Item"},
    };
    // Each case first loads a good skin, so a null skin() proves that a failed load also drops the
    // previous one. Writes and commands on a host without a skin must do nothing: the variable
    // reads as empty and, across all four cases, no fsCommand is emitted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_EQ(host.load(fixture("small_skin.qml")), "");
        const QString error = host.load(fixture(c.file));
        EXPECT_TRUE(error.contains(c.errorPart)) << error.toStdString();
        EXPECT_EQ(host.skin(), nullptr); // the earlier skin is gone too
        host.SetVariable("_root.isimusic.text", "1");
        host.raiseCommand("next");
        EXPECT_EQ(host.variable("_root.isimusic.text"), "");
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(SkinHostTest, TheSkinIsScaledToFitWithItsAspectKept)
{
    ASSERT_EQ(host.load(fixture("small_skin.qml")), "");
    struct Case
    {
        QSize view;
        qreal scale;
        QPointF topLeft;
    };
    // For 1600 x 768 the scale is the smaller of 1600/1280 and 768/768, which is 1.0, and the 320
    // spare pixels split evenly, giving an origin of (160, 0); 640 x 384 halves both axes and
    // leaves no bars.
    const Case cases[] = {
        {{1280, 768}, 1.0, {0, 0}},
        {{640, 384}, 0.5, {0, 0}},
        {{1600, 768}, 1.0, {160, 0}}, // wider: bars left and right
        {{1280, 968}, 1.0, {0, 100}}, // taller: bars above and below
    };
    for (const Case &c : cases) {
        host.resize(c.view);
        EXPECT_DOUBLE_EQ(host.skin()->scale(), c.scale);
        EXPECT_EQ(host.skin()->mapToScene(QPointF(0, 0)), c.topLeft);
        EXPECT_EQ(host.skin()->mapToScene(QPointF(1280, 768)),
                  c.topLeft + QPointF(1280 * c.scale, 768 * c.scale));
    }
}
