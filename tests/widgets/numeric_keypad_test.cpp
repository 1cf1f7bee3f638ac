// The standby keypad typing into the code field, with real taps on its keys.
#include "widgets/numeric_keypad.h"
#include "widgets/touch_button.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An ASSERT inside a void helper returns only from the helper, so a missing caption is reported
// and the calling test carries on.
void tapKey(NumericKeypad &pad, const QString &caption)
{
    TouchButton *key = pad.key(caption);
    ASSERT_NE(key, nullptr) << caption.toStdString();
    QTest::mouseClick(key, Qt::LeftButton);
}

TEST(NumericKeypad, KeysAreLaidOutInTheirOrder)
{
    NumericKeypad pad;
    pad.resize(372, 342);
    pad.show();
    // Each key is 122 x 84 at (c*125, r*86), which leaves a 3 px gap across and a 2 px gap down.
    // The 372 x 342 size is exactly that grid: 2*125+122 wide and 3*86+84 high.
    const QStringList rows[] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"*", "0", "Back"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QRect g = pad.key(rows[r][c])->geometry();
            SCOPED_TRACE(rows[r][c].toStdString());
            EXPECT_EQ(g.size(), QSize(122, 84));
            EXPECT_EQ(g.topLeft(), QPoint(c * 125, r * 86));
        }
    }
}

TEST(NumericKeypad, KeysTypeIntoTheCodeField)
{
    struct Case
    {
        const char *name;
        QString before;
        QStringList keys;
        QString after;
    };
    // Back on an empty field must do nothing, so the later "1" still lands as the only character.
    const QList<Case> cases = {
        {"digits", "", {"5", "8", "3", "1", "7", "2"}, "583172"},
        {"star and zero", "", {"*", "0"}, "*0"},
        {"back deletes the last", "", {"7", "Back", "8"}, "8"},
        {"back on an empty field", "", {"Back", "Back", "1"}, "1"},
        {"appends to what is there", "12", {"3"}, "123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh panel that owns its field and keypad, so no text or connection
        // carries over to the next case.
        QWidget panel;
        auto *code = new QLineEdit(c.before, &panel);
        auto *pad = new NumericKeypad(&panel);
        pad->typeInto(code);
        QSignalSpy keys(pad, &NumericKeypad::keyPressed);
        QSignalSpy backs(pad, &NumericKeypad::backPressed);
        for (const QString &k : c.keys)
            tapKey(*pad, k);
        EXPECT_EQ(code->text(), c.after);
        // Each tap is expected to emit exactly one of keyPressed or backPressed, so the two counts
        // together equal the number of taps.
        EXPECT_EQ(keys.size() + backs.size(), c.keys.size());
    }
}

// The tap must type into the field given to typeInto, not into the focused one, and must also move
// the focus to it.
TEST(NumericKeypad, KeyMovesTheFocusToTheCodeField)
{
    QWidget panel;
    auto *other = new QLineEdit(&panel);
    auto *code = new QLineEdit(&panel);
    auto *pad = new NumericKeypad(&panel);
    pad->typeInto(code);
    panel.show();
    other->setFocus();

    QSignalSpy keys(pad, &NumericKeypad::keyPressed);
    tapKey(*pad, QStringLiteral("4"));
    EXPECT_EQ(code->text(), QStringLiteral("4"));
    EXPECT_EQ(other->text(), QString());
    EXPECT_EQ(panel.focusWidget(), code);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.at(0).at(0).toString(), QStringLiteral("4"));
}

// With no field set, the keys only emit their signals: "*" arrives as keyPressed with its caption,
// and Back as backPressed.
TEST(NumericKeypad, WithoutAFieldKeysOnlySignal)
{
    NumericKeypad pad;
    QSignalSpy keys(&pad, &NumericKeypad::keyPressed);
    QSignalSpy backs(&pad, &NumericKeypad::backPressed);
    tapKey(pad, QStringLiteral("*"));
    tapKey(pad, QStringLiteral("Back"));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.at(0).at(0).toString(), QStringLiteral("*"));
    EXPECT_EQ(backs.size(), 1);

    // A field that went away is not typed into.
    auto *code = new QLineEdit;
    pad.typeInto(code);
    delete code;
    // The field was deleted after typeInto, so this tap must not reach it, and target() is
    // expected to read null afterwards instead of the old pointer.
    tapKey(pad, QStringLiteral("1"));
    EXPECT_EQ(pad.target(), nullptr);
}

} // namespace
