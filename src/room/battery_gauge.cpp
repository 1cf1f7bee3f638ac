#include "battery_gauge.h"

#include "widgets/touch_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {

QColor fillColour(qreal fraction)
{
    if (fraction <= 0.2)
        return TouchTheme::danger();
    if (fraction <= 0.5)
        return {0xfb, 0xbf, 0x24};
    return {0x34, 0xd3, 0x99};
}

} // namespace

BatteryGauge::BatteryGauge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Progbattery"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Set every second with what is mostly the same reading: only a change is drawn again,
// since each drawing over the skin costs a repaint of that part of the window.
void BatteryGauge::setMinimum(int minimum)
{
    if (std::exchange(m_minimum, minimum) != minimum)
        update();
}

void BatteryGauge::setMaximum(int maximum)
{
    if (std::exchange(m_maximum, maximum) != maximum)
        update();
}

void BatteryGauge::setPosition(int position)
{
    if (std::exchange(m_position, position) != position || !std::exchange(m_hasReading, true))
        update();
}

void BatteryGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The body only: the battery's tip belongs to the picture behind, just right of it.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0b, 0x0a, 0x1c, 220));
    painter.drawRoundedRect(body, 4, 4);

    QString caption = QStringLiteral("–");
    if (m_hasReading && m_maximum > m_minimum) {
        const int clamped = qBound(m_minimum, m_position, m_maximum);
        const qreal fraction = qreal(clamped - m_minimum) / (m_maximum - m_minimum);
        const QRectF inner = body.adjusted(2.5, 2.5, -2.5, -2.5);
        QRectF fill = inner;
        fill.setWidth(inner.width() * fraction);
        painter.setBrush(fillColour(fraction));
        painter.drawRoundedRect(fill, 2.5, 2.5);
        caption = QString::number(clamped);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(TouchTheme::textDim(), 1.2));
    painter.drawRoundedRect(body, 4, 4);

    // Dark-edged figures stay readable over any fill colour.
    painter.setFont(TouchTheme::font(11, true));
    QPainterPath text;
    const QFontMetricsF metrics(painter.font());
    const QPointF origin(body.center().x() - metrics.horizontalAdvance(caption) / 2,
                         body.center().y() + metrics.capHeight() / 2);
    text.addText(origin, painter.font(), caption);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 2.4));
    painter.drawPath(text);
    painter.fillPath(text, TouchTheme::text());
}
