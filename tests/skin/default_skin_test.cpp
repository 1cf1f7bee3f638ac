/*
 * Loads the default skin into a 1280 by 768 skin host and checks it against the rest of the
 * program. Every command the dispatcher knows must have a button, and every button must raise a
 * known command. Each variable the program writes must read back, no button may lie under a native
 * widget, and the call indicator must follow its variable. kCommands, kValuePrefixes and
 * kNativeWidgets are written out here by hand, so they must change together with the dispatcher's
 * table and the window's layout.
 */
#include "skin/skin_host.h"
#include "skin_touch.h"

#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <gtest/gtest.h>

using roomdeck::SkinHost;

namespace {

// Every command of the dispatcher's table that carries no value.
const QStringList kCommands = [] {
    QStringList c{
        "songrequest", "emenu",    "delete",       "up",       "down",    "priority", "volplus", "clear",
        "volminus",    "logout",   "karaoke",      "studio",   "concert", "pro",      "dance",   "volmicplus",
        "volmicminus", "category", "saveplaylist", "call",     "callit",  "tittle",   "singer",  "next",
        "songlist",    "popular",  "top",          "play",     "stop",    "pause",    "repeat",  "previous",
        "keyplus",     "keyminus", "vocalon",      "vocaloff", "space",   "backspace"};
    // Adds each single character of the literal as a keyboard command. QByteArray stops at the
    // literal's terminator, so no empty command is added.
    for (const char ch : QByteArray("qwertyuiopasdfghjklzxcvbnm1234567890!@#%$&*().,-'^:;"))
        c << QString(QLatin1Char(ch));
    return c;
}();

// Commands that carry their value in the text itself: key, music and microphone level.
const QStringList kValuePrefixes{"KY", "VL", "MC"};

// A value command is a known prefix followed by a number within the next four characters. "VL 80"
// reads " 80", trims it to 80 and passes, while "VL1234567" reads only 1234. A bare "KY" has
// nothing to parse and fails.
bool isValueCommand(const QString &command)
{
    bool number = false;
    command.mid(2, 4).trimmed().toInt(&number);
    return kValuePrefixes.contains(command.left(2)) && number;
}

// Where native widgets of the window lie over the skin.
struct NativeWidget
{
    const char *name;
    QRectF rect;
};
const NativeWidget kNativeWidgets[] = {
    {"lblUserNow", {36, 27, 167, 20}},        {"Lblnowplay", {500, 27, 317, 20}},
    {"lblnextsong", {935, 27, 211, 20}},      {"Progbattery", {1152, 25, 49, 21}},
    {"edtcari", {215, 124, 522, 32}},         {"AdvSonglist", {33, 181, 778, 266}},
    {"ProgBar", {40, 458, 722, 34}},          {"lblwmp", {768, 466, 40, 20}},
    {"lvPlaylistnNew", {835, 246, 326, 147}}, {"lblCountPlaylist", {1111, 214, 50, 24}},
};

class DefaultSkin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1280, 768);
        host.show();
        // load returns an empty string on success, so a failed load puts its error text in the
        // assertion message.
        ASSERT_EQ(host.load(skintouch::defaultSkin()), "");
    }

    SkinHost host;
};

} // namespace

TEST_F(DefaultSkin, IsA1280By768Item)
{
    EXPECT_EQ(host.skin()->size(), QSizeF(1280, 768));
}

TEST_F(DefaultSkin, EveryDispatcherCommandHasAButtonAndEveryButtonAKnownCommand)
{
    const auto areas = skintouch::touchAreas(host.skin());
    const QStringList raised = skintouch::tapEveryArea(host);
    EXPECT_EQ(raised.size(), qsizetype(areas.size())) << "each button raises exactly one command";

    const QSet<QString> seen(raised.begin(), raised.end());
    QStringList missing;
    for (const QString &c : kCommands)
        if (!seen.contains(c))
            missing << c;
    // A value prefix counts as covered once any button's command starts with it and carries a
    // number.
    for (const QString &prefix : kValuePrefixes)
        if (std::none_of(raised.begin(), raised.end(),
                         [&](const QString &c) { return c.startsWith(prefix) && isValueCommand(c); }))
            missing << prefix + "<value>";
    EXPECT_TRUE(missing.isEmpty()) << "no button for: " << missing.join(' ').toStdString();

    QStringList unknown;
    // Checked over the set of distinct commands, so a command raised by several buttons is
    // reported once.
    for (const QString &c : seen)
        if (!kCommands.contains(c) && !isValueCommand(c))
            unknown << c;
    EXPECT_TRUE(unknown.isEmpty()) << "the dispatcher knows nothing of: " << unknown.join(' ').toStdString();
}

TEST_F(DefaultSkin, EveryVariableTheProgramWritesResolves)
{
    const std::pair<QString, QString> writes[] = {
        {"_root.txt_kategori.text", "HOUSE MUSIC"},
        {"_root.nomer_songlist.text", "1"},
        {"_root.nomer_vocal.text", "0"},
        {"_root.nomer_judulartis.text", "0"},
        {"_root.isimusic.text", "70"},
        {"_root.isimic.text", "45"},
        {"_root.isikey.text", "5"},
        {"_root.isitextdurasi.text", "01:30:00"},
        {"_root.anima_txt.text", "2"},
    };
    for (const auto &[name, value] : writes) {
        host.SetVariable(name, value);
        EXPECT_EQ(host.variable(name), value) << name.toStdString();
    }
}

TEST_F(DefaultSkin, NoButtonLiesUnderANativeWidget)
{
    for (QQuickItem *area : skintouch::touchAreas(host.skin())) {
        // Maps the area's own rectangle into skin coordinates, the frame kNativeWidgets is given
        // in, before testing for overlap.
        const QRectF r = area->mapRectToItem(host.skin(), QRectF(0, 0, area->width(), area->height()));
        for (const NativeWidget &w : kNativeWidgets)
            EXPECT_FALSE(r.intersects(w.rect))
                << "a button at " << r.x() << "," << r.y() << " under " << w.name;
    }
}

TEST_F(DefaultSkin, TheOperatorCallIndicationRunsOnOneAndStopsOnTwo)
{
    QObject *indicator = host.skin()->findChild<QObject *>("callIndicator");
    ASSERT_NE(indicator, nullptr);
    // The indicator starts idle. Value 1 starts and shows it, and 2 stops and hides it; these are
    // the values the status timer writes.
    EXPECT_FALSE(indicator->property("animating").toBool());

    host.SetVariable("_root.anima_txt.text", "1");
    EXPECT_TRUE(indicator->property("animating").toBool());
    EXPECT_TRUE(indicator->property("visible").toBool());

    host.SetVariable("_root.anima_txt.text", "2");
    EXPECT_FALSE(indicator->property("animating").toBool());
    EXPECT_FALSE(indicator->property("visible").toBool());
}
