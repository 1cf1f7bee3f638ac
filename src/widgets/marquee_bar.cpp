/*
 * Animates a group of five marks across a rounded strip to show activity. A QTimer calls step()
 * every 30 ms; step() moves m_offset 4 px to the right and asks for a repaint, and paintEvent
 * draws the marks at that offset, clipped to the strip. Mark size and spacing come from the widget
 * height, so groupWidth() and paintEvent agree for the current height.
 */
#include "widgets/marquee_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Marks = 5;
constexpr int FrameMs = 30;
constexpr int StepPx = 4;

// Marks are half the bar height wide but never under 4 px; a 20 px bar gives 10 px marks.
int markWidth(int barHeight)
{
    return qMax(4, barHeight / 2);
}

} // namespace

MarqueeBar::MarqueeBar(QWidget *parent) : QWidget(parent)
{
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &MarqueeBar::step);
    // Starts the group wholly left of the bar, using the height the widget has at construction.
    m_offset = -groupWidth();
}

int MarqueeBar::groupWidth() const
{
    const int mark = markWidth(height());
    // Gaps are half a mark wide; at height 20 this gives 5 × 10 + 4 × 5 = 70 px.
    return Marks * mark + (Marks - 1) * (mark / 2);
}

void MarqueeBar::start()
{
    m_timer.start();
}

void MarqueeBar::stop()
{
    m_timer.stop();
}

void MarqueeBar::step()
{
    m_offset += StepPx;
    // The reset happens only once the left edge is past the right edge, so the group has fully
    // left the bar before it re-enters from the left.
    if (m_offset > width())
        m_offset = -groupWidth();
    update();
}

void MarqueeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(4.0, bar.height() / 4);

    QPainterPath trough;
    trough.addRoundedRect(bar, radius, radius);
    painter.fillPath(trough, QColor(0xf4, 0xf4, 0xf4));
    painter.setClipPath(trough);

    const int mark = markWidth(height());
    const int inset = qMax(2, height() / 6);
    QLinearGradient red(0, inset, 0, height() - inset);
    red.setColorAt(0, QColor(0xf0, 0x3a, 0x2e));
    red.setColorAt(1, QColor(0xb8, 0x12, 0x12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    for (int i = 0; i < Marks; ++i) {
        // The step of mark + mark / 2 is the same spacing groupWidth() counts.
        const int x = m_offset + i * (mark + mark / 2);
        painter.drawRoundedRect(QRectF(x, inset, mark, height() - 2 * inset), 2, 2);
    }

    painter.setClipping(false);
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(trough);
}
