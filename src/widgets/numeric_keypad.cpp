/*
 * Builds twelve TouchButtons in reading order and routes every click through press(). The buttons
 * are kept twice: m_order in creation order for the grid layout, and m_keys by caption for key().
 * press() puts the focus on the field given to typeInto() and sends it the caption, or a backspace
 * for Back, through KeyDelivery. It then emits keyPressed or backPressed. resizeEvent lays m_order
 * out as a 3 × 4 grid that fills the widget.
 */
#include "widgets/numeric_keypad.h"

#include "widgets/key_delivery.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QLineEdit>

namespace {

constexpr int Columns = 3;
constexpr int Rows = 4;
// 122 x 84 keys fill the 372 x 342 pad.
constexpr int ColumnGap = 3;
constexpr int RowGap = 2;
// Back is compared against in both the constructor and press(), so the caption and the command
// always match.
const QString Back = QStringLiteral("Back");

} // namespace

NumericKeypad::NumericKeypad(QWidget *parent) : QWidget(parent)
{
    const QStringList captions = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                  QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("*"), QStringLiteral("0"), Back};
    for (const QString &caption : captions) {
        auto *button = new TouchButton(caption, this);
        button->setTone(caption == Back ? TouchButton::Tone::Neutral : TouchButton::Tone::Key);
        // Back gets a smaller 24 px caption; digits and "*" get 34 px.
        button->setFont(TouchTheme::font(caption == Back ? 24 : 34, true));
        // Holding Back keeps deleting, as on a phone.
        button->setAutoRepeat(caption == Back);
        // The caption is captured by value, so each lambda keeps its own key after the loop
        // variable moves on.
        connect(button, &TouchButton::clicked, this, [this, caption] { press(caption); });
        m_order.append(button);
        m_keys.insert(caption, button);
    }
    // Gives the pad its hinted size when no layout sizes it.
    resize(sizeHint());
}

void NumericKeypad::typeInto(QLineEdit *field)
{
    m_target = field;
}

QLineEdit *NumericKeypad::target() const
{
    return m_target;
}

TouchButton *NumericKeypad::key(const QString &caption) const
{
    return m_keys.value(caption);
}

void NumericKeypad::press(const QString &caption)
{
    // m_target is a QPointer, so a destroyed field reads as null and then only the signals go out.
    if (m_target) {
        // Every key lands in the code field, wherever the focus was.
        m_target->setFocus(Qt::OtherFocusReason);
        if (caption == Back)
            KeyDelivery::backspace(m_target);
        else
            KeyDelivery::typeText(m_target, caption);
    }
    // The signals are emitted whether or not a field is set, after any text has been delivered.
    if (caption == Back)
        Q_EMIT backPressed();
    else
        Q_EMIT keyPressed(caption);
}

void NumericKeypad::resizeEvent(QResizeEvent *)
{
    // Integer division drops any remainder at the right and bottom. At 372 × 342, keys are (372 −
    // 6) / 3 = 122 wide and (342 − 6) / 4 = 84 high.
    const int keyWidth = (width() - (Columns - 1) * ColumnGap) / Columns;
    const int keyHeight = (height() - (Rows - 1) * RowGap) / Rows;
    for (int i = 0; i < m_order.size(); ++i) {
        // For example, index 10 ("0") falls in row 3, column 1.
        const int row = i / Columns;
        const int column = i % Columns;
        m_order[i]->setGeometry(column * (keyWidth + ColumnGap), row * (keyHeight + RowGap), keyWidth,
                                keyHeight);
    }
}
