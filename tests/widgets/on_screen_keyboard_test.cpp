// The order and request panels' keyboard: keys go to the focused field of its own panel
// (or the target the panel names), the field's own rules apply, Enter is reported.
#include "widgets/on_screen_keyboard.h"
#include "widgets/touch_button.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Taps the named keys in order. A missing name ends this call at that key, because ASSERT returns
// from the helper.
void tapKeys(OnScreenKeyboard &keyboard, const QStringList &names)
{
    for (const QString &name : names) {
        TouchButton *key = keyboard.key(name);
        ASSERT_NE(key, nullptr) << name.toStdString();
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

// Two line edits and the keyboard share one panel, which is shown before each test sets the focus,
// so focusWidget() reflects the setFocus calls.
class OnScreenKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nama = new QLineEdit(&panel);
        email = new QLineEdit(&panel);
        keyboard = new OnScreenKeyboard(&panel);
        panel.show();
    }

    QWidget panel;
    QLineEdit *nama = nullptr;
    QLineEdit *email = nullptr;
    OnScreenKeyboard *keyboard = nullptr;
};

// Space types a blank, and Back removes only the last character of the focused field. Back on an
// empty field leaves it empty.
TEST_F(OnScreenKeyboardTest, TypesIntoWhicheverFieldHasTheFocus)
{
    email->setFocus();
    tapKeys(*keyboard, {"H", "A", "I", "Space", "7"});
    EXPECT_EQ(email->text(), QStringLiteral("HAI 7"));
    EXPECT_EQ(nama->text(), QString());
    EXPECT_EQ(panel.focusWidget(), email) << "a key press must not take the focus";

    nama->setFocus();
    tapKeys(*keyboard, {"B", "U", "D", "Back", "I"});
    EXPECT_EQ(nama->text(), QStringLiteral("BUI"));
    EXPECT_EQ(email->text(), QStringLiteral("HAI 7"));

    nama->clear();
    tapKeys(*keyboard, {"Back"});
    EXPECT_EQ(nama->text(), QString());
}

// A target set on the keyboard receives the keys and takes the focus, whatever field was focused.
// Setting it back to null returns to following the focus.
TEST_F(OnScreenKeyboardTest, TargetSetByThePanelWinsOverTheFocus)
{
    nama->setFocus();
    keyboard->setTarget(email);
    tapKeys(*keyboard, {"O", "K"});
    EXPECT_EQ(email->text(), QStringLiteral("OK"));
    EXPECT_EQ(nama->text(), QString());
    EXPECT_EQ(panel.focusWidget(), email);

    keyboard->setTarget(nullptr);
    nama->setFocus();
    tapKeys(*keyboard, {"X"});
    EXPECT_EQ(nama->text(), QStringLiteral("X"));
}

// One Enter both emits enterPressed and reaches the line edit as Return, so returnPressed fires as
// well.
TEST_F(OnScreenKeyboardTest, EnterIsReportedAndReachesTheField)
{
    nama->setFocus();
    QSignalSpy enters(keyboard, &OnScreenKeyboard::enterPressed);
    QSignalSpy returns(nama, &QLineEdit::returnPressed);
    tapKeys(*keyboard, {"Enter"});
    EXPECT_EQ(enters.size(), 1);
    EXPECT_EQ(returns.size(), 1);

    // A several-line note takes Enter as a new line.
    auto *note = new QPlainTextEdit(&panel);
    note->show();
    note->setFocus();
    // In a QPlainTextEdit the same key inserts a newline, and enterPressed is still emitted, which
    // brings the count to 2.
    tapKeys(*keyboard, {"A", "Enter", "B"});
    EXPECT_EQ(note->toPlainText(), QStringLiteral("A\nB"));
    EXPECT_EQ(enters.size(), 2);
}

// Keys go through the field's own input handling: the digit validator drops "A" from "08A1", the
// e-mail hint lowers the letters, and a read-only field ignores both a letter and Back.
TEST_F(OnScreenKeyboardTest, FieldRulesApply)
{
    // A telephone field that accepts digits only refuses letters.
    auto *telp = new QLineEdit(&panel);
    telp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), telp));
    telp->show();
    telp->setFocus();
    tapKeys(*keyboard, {"0", "8", "A", "1"});
    EXPECT_EQ(telp->text(), QStringLiteral("081"));

    // An e-mail field gets lower-case letters.
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email->setFocus();
    tapKeys(*keyboard, {"A", "@", "B", ".", "C", "O"});
    EXPECT_EQ(email->text(), QStringLiteral("a@b.co"));

    // A read-only field takes nothing.
    nama->setText(QStringLiteral("FIXED"));
    nama->setReadOnly(true);
    nama->setFocus();
    tapKeys(*keyboard, {"Z", "Back"});
    EXPECT_EQ(nama->text(), QStringLiteral("FIXED"));
}

// The focused search field belongs to the window, not to the keyboard's panel. So receiver() is
// null, and the taps leave the field untouched.
TEST(OnScreenKeyboard, NeverTypesIntoAFieldOutsideItsPanel)
{
    QWidget window;
    auto *skinSearch = new QLineEdit(&window);
    auto *panel = new QWidget(&window);
    auto *keyboard = new OnScreenKeyboard(panel);
    window.show();
    skinSearch->setFocus();

    EXPECT_EQ(keyboard->receiver(), nullptr);
    tapKeys(*keyboard, {"Q", "Back"});
    EXPECT_EQ(skinSearch->text(), QString());
}

} // namespace
