/*
 * A QPushButton that paints itself through SmoothPainter::paintFace() with its tone, caption and
 * font, and shows held and checked buttons alike as pressed. It refuses focus and hover, and its
 * size hints never go below 48 px in either direction.
 */
#include "widgets/touch_button.h"

#include "widgets/touch_theme.h"

#include <QPainter>

TouchButton::TouchButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(TouchTheme::font(18, true));
    setAttribute(Qt::WA_Hover, false);
}

void TouchButton::setTone(Tone tone)
{
    // Setting the same tone again skips the repaint.
    if (m_tone == tone)
        return;
    m_tone = tone;
    update();
}

QSize TouchButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Touch targets stay at least 48 px square whatever the caption.
    return {qMax(48, fm.horizontalAdvance(text()) + 40), qMax(48, fm.height() + 24)};
}

QSize TouchButton::minimumSizeHint() const
{
    return {48, 48};
}

void TouchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SmoothPainter::paintFace(painter, rect(), m_tone, {isDown() || isChecked(), isEnabled()}, text(), font());
}
