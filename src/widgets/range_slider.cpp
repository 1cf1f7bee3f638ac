/*
 * Holds an integer position from 0 to m_length and draws it as a thumb over a rounded track.
 * setPosition() clamps the value and emits positionChanged only on a real change. Presses and
 * moves turn x into a position through positionAt() and go through moveByFinger(), which also
 * emits sliderMoved. A release clears m_down and emits sliderReleased. trackRect() is shared by
 * hit testing and painting, so a press lands where the thumb is drawn.
 */
#include "widgets/range_slider.h"

#include "widgets/touch_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

RangeSlider::RangeSlider(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void RangeSlider::setLength(int length)
{
    // The position is not touched here and may now exceed the length.
    m_length = qMax(0, length);
    update();
}

void RangeSlider::setPosition(int position)
{
    if (position < 0)
        return;
    // A position above the length becomes the length: with length 1000, 1500 is stored as 1000.
    position = qMin(position, m_length);
    if (position == m_position)
        return;
    m_position = position;
    update();
    Q_EMIT positionChanged(m_position);
}

qreal RangeSlider::thumbRadius() const
{
    // Half the height less 3, but at least 6: a 34 px slider has a 14 px radius.
    return qMax(6.0, height() / 2.0 - 3);
}

QRectF RangeSlider::trackRect() const
{
    const qreal r = thumbRadius();
    const qreal thickness = qMax(4.0, height() / 3.5);
    // The track is inset by r + 1 at each end, so the thumb fits at 0 and at the length. At 722 ×
    // 34 the track starts at 15, is 692 wide and about 9.7 thick. Its width is at least 1, which
    // keeps the division in positionAt() defined.
    return {r + 1, (height() - thickness) / 2, qMax(1.0, width() - 2 * r - 2), thickness};
}

int RangeSlider::positionAt(int x) const
{
    const QRectF track = trackRect();
    // Presses beyond either end clamp to 0 or to the length. With the default size, x = 361 gives
    // (361 − 15) / 692 = 0.5, which is position 500 of 1000.
    const qreal fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return qRound(fraction * m_length);
}

void RangeSlider::moveByFinger(int x)
{
    // sliderMoved follows positionChanged and fires only if the finger really changed the
    // position.
    const int before = m_position;
    setPosition(positionAt(x));
    if (m_position != before)
        Q_EMIT sliderMoved(m_position);
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    moveByFinger(event->position().toPoint().x());
    // Repaints even when the position is unchanged, because a pressed thumb is drawn larger.
    update();
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_down)
        moveByFinger(event->position().toPoint().x());
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a matching press is ignored, so sliderReleased is emitted once per press.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    update();
    Q_EMIT sliderReleased();
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;

    QPainterPath groove;
    groove.addRoundedRect(track, radius, radius);
    painter.fillPath(groove, TouchTheme::surfaceHigh());
    painter.setPen(QPen(TouchTheme::border(), 1));
    painter.drawPath(groove);

    // A position above a shortened length is drawn at the end of the track.
    const qreal fraction = m_length > 0 ? qMin(1.0, qreal(m_position) / m_length) : 0.0;
    const qreal thumbX = track.left() + fraction * track.width();
    // The filled part is drawn only when the thumb is past the start, which avoids an empty
    // rounded rectangle.
    if (thumbX > track.left()) {
        QPainterPath played;
        played.addRoundedRect(QRectF(track.left(), track.top(), thumbX - track.left(), track.height()),
                              radius, radius);
        QLinearGradient glow(track.topLeft(), track.topRight());
        glow.setColorAt(0, TouchTheme::accentDeep());
        glow.setColorAt(1, TouchTheme::accent());
        painter.fillPath(played, glow);
    }

    // A pressed thumb takes the full radius and a stronger halo; a released one uses 85 %.
    const qreal r = thumbRadius() * (m_down ? 1.0 : 0.85);
    const QPointF centre(thumbX, height() / 2.0);
    QColor halo = TouchTheme::accent();
    halo.setAlpha(m_down ? 90 : 50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, r + 3, r + 3);
    QRadialGradient knob(centre - QPointF(r / 3, r / 3), r * 1.4);
    knob.setColorAt(0, Qt::white);
    knob.setColorAt(1, QColor(0xd8, 0xdc, 0xe6));
    painter.setBrush(knob);
    painter.setPen(QPen(TouchTheme::accent(), 2));
    painter.drawEllipse(centre, r, r);
}
