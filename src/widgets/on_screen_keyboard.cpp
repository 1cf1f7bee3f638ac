/*
 * Builds four rows of TouchButtons from RowSpec entries. Each row has a left indent and each key a
 * width, both counted in key units, and resizeEvent turns those units into pixels. A click goes to
 * press(), which asks receiver() where to type and hands the key to KeyDelivery as text, a
 * backspace or an Enter. m_keys indexes the buttons by name for key(); m_rows keeps the layout
 * order. The tray behind the keys is painted by SmoothPainter.
 */
#include "widgets/on_screen_keyboard.h"

#include "widgets/key_delivery.h"
#include "widgets/smooth_painter.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QPainter>

namespace {

constexpr int Padding = 6;
constexpr int Gap = 4;
// Indent plus key units comes to 11.5 in every row. For example, the bottom row is 0.75 + 7 + 1 +
// 2.75; the middle row is 0.5 + 9 + 2.
constexpr qreal RowUnits = 11.5; // every row is this many key widths wide

const QString Back = QStringLiteral("Back");
const QString Enter = QStringLiteral("Enter");
const QString Space = QStringLiteral("Space");

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget *parent) : QWidget(parent)
{
    // Each character becomes a one-unit key named by that character.
    auto letters = [this](RowSpec &row, QStringView keys) {
        for (QChar c : keys)
            addKey(row, QString(c), 1);
    };

    // Digits and "@" are here for the telephone and e-mail fields of the request form.
    RowSpec digits{0, {}};
    letters(digits, u"1234567890");
    addKey(digits, Back, 1.5);

    RowSpec top{0.25, {}};
    letters(top, u"QWERTYUIOP");
    addKey(top, QStringLiteral("@"), 1.25);

    RowSpec middle{0.5, {}};
    letters(middle, u"ASDFGHJKL");
    addKey(middle, Enter, 2);

    RowSpec bottom{0.75, {}};
    letters(bottom, u"ZXCVBNM");
    addKey(bottom, QStringLiteral("."), 1);
    addKey(bottom, Space, 2.75);

    // m_rows must be filled before the resize, because resizeEvent walks it to place the buttons.
    m_rows = {digits, top, middle, bottom};
    resize(sizeHint());
}

TouchButton *OnScreenKeyboard::addKey(RowSpec &row, const QString &name, qreal units)
{
    const bool isSpace = name == Space;
    // The space bar shows no caption but keeps the name "Space" for key() and press().
    auto *button = new TouchButton(isSpace ? QString() : name, this);
    const bool command = name == Back || name == Enter;
    button->setTone(name == Enter  ? TouchButton::Tone::Accent
                    : name == Back ? TouchButton::Tone::Neutral
                                   : TouchButton::Tone::Key);
    // Back and Enter get 18 px captions; every other key gets 24 px.
    button->setFont(TouchTheme::font(command ? 18 : 24, true));
    button->setAutoRepeat(name == Back);
    connect(button, &TouchButton::clicked, this, [this, name] { press(name); });
    row.keys.append({name, units, button});
    m_keys.insert(name, button);
    return button;
}

void OnScreenKeyboard::setTarget(QWidget *field)
{
    m_target = field;
}

QWidget *OnScreenKeyboard::target() const
{
    return m_target;
}

QWidget *OnScreenKeyboard::receiver() const
{
    if (m_target)
        return m_target;
    // Without a target, a missing focus widget or a focus inside the keyboard itself means no
    // receiver.
    QWidget *focused = window()->focusWidget();
    if (!focused || focused == this || isAncestorOf(focused))
        return nullptr;
    // Only the keyboard's own panel: typing must not leak into fields elsewhere.
    const QWidget *panel = parentWidget() ? parentWidget() : window();
    if (focused != panel && !panel->isAncestorOf(focused))
        return nullptr;
    // Editors that take text say so; read-only ones and buttons do not.
    return focused->testAttribute(Qt::WA_InputMethodEnabled) ? focused : nullptr;
}

TouchButton *OnScreenKeyboard::key(const QString &name) const
{
    return m_keys.value(name);
}

void OnScreenKeyboard::press(const QString &name)
{
    QWidget *field = receiver();
    // Only an explicit target has the focus moved to it. A receiver found through the focus
    // already holds it.
    if (field && m_target)
        field->setFocus(Qt::OtherFocusReason);
    if (name == Back) {
        KeyDelivery::backspace(field);
    } else if (name == Enter) {
        KeyDelivery::enter(field);
        Q_EMIT enterPressed();
    } else if (name == Space) {
        KeyDelivery::typeText(field, QStringLiteral(" "));
    } else {
        // Letter captions are upper case and are lowered only for fields that prefer lower case;
        // digits, "@" and "." are unchanged by toLower().
        KeyDelivery::typeText(field, KeyDelivery::prefersLowerCase(field) ? name.toLower() : name);
    }
}

void OnScreenKeyboard::resizeEvent(QResizeEvent *)
{
    const auto rowCount = qreal(m_rows.size());
    // Each key's slot includes one trailing gap, so one Gap is added back to cover the last key's.
    // At width 864 the unit is (864 − 12 + 4) / 11.5 ≈ 74.4, and each row ends at 6 + 856 − 4 =
    // 858, which is 6 px from the right edge.
    const qreal unit = (width() - 2 * Padding + Gap) / RowUnits;
    // At height 245, keys are (245 − 12 − 12) / 4 = 55.25 px high.
    const qreal keyHeight = (height() - 2 * Padding - (rowCount - 1) * Gap) / rowCount;
    for (int r = 0; r < m_rows.size(); ++r) {
        const RowSpec &row = m_rows[r];
        qreal x = Padding + row.indent * unit;
        const qreal y = Padding + r * (keyHeight + Gap);
        for (const KeySpec &key : row.keys) {
            const qreal w = key.units * unit - Gap;
            // Positions are accumulated in reals and rounded only here, so rounding errors do not
            // add up along a row.
            key.button->setGeometry(QRectF(x, y, w, keyHeight).toRect());
            x += key.units * unit;
        }
    }
}

void OnScreenKeyboard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SmoothPainter::paintTray(painter, rect());
}
