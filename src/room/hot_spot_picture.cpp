/*
 * Draws a picture, or a dark gradient when none is loaded, with polygon hot spots over it. It
 * tracks which spot is under the pointer and which is pressed. Mouse events find the spot with
 * spotAt and feed setHovered and setPressed, which repaint only the areas of the old and new
 * spots. paintEvent then tints those spots, more strongly for a press. Spots are known by their
 * index in the list, and -1 means none.
 */
#include "hot_spot_picture.h"

#include "widgets/touch_theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

HotSpotPicture::HotSpotPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hotstart"));
    // Move events arrive with no button held, which hovering needs.
    setMouseTracking(true);
}

// A picture that fails to load leaves the current one in place.
bool HotSpotPicture::setPicture(const QString &path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    m_picture = picture;
    update();
    return true;
}

void HotSpotPicture::addHotSpot(const QString &name, const QPolygon &shape)
{
    m_spots.append({name, shape});
    update(shape.boundingRect());
}

int HotSpotPicture::spotAt(const QPoint &point) const
{
    // The last one added lies on top.
    for (int i = int(m_spots.size()) - 1; i >= 0; --i) {
        // With OddEvenFill, areas where a polygon overlaps itself count as inside or outside by
        // parity.
        if (m_spots.at(i).shape.containsPoint(point, Qt::OddEvenFill))
            return i;
    }
    return -1;
}

void HotSpotPicture::setHovered(int index)
{
    if (m_hovered == index)
        return;
    // The margin covers the 2-pixel antialiased outline that paintEvent draws along the polygon's
    // edge.
    for (int i : {m_hovered, index}) {
        if (i >= 0)
            update(m_spots.at(i).shape.boundingRect().adjusted(-3, -3, 3, 3));
    }
    m_hovered = index;
}

void HotSpotPicture::setPressed(int index)
{
    if (m_pressed == index)
        return;
    for (int i : {m_pressed, index}) {
        if (i >= 0)
            update(m_spots.at(i).shape.boundingRect().adjusted(-3, -3, 3, 3));
    }
    m_pressed = index;
}

void HotSpotPicture::mouseMoveEvent(QMouseEvent *event)
{
    const int index = spotAt(event->position().toPoint());
    setHovered(index);
    // A press that slides off its hot spot lets go of it.
    if (m_pressed >= 0 && index != m_pressed)
        setPressed(-1);
}

void HotSpotPicture::mousePressEvent(QMouseEvent *event)
{
    const int index = spotAt(event->position().toPoint());
    setHovered(index);
    setPressed(index);
}

void HotSpotPicture::mouseReleaseEvent(QMouseEvent *)
{
    setPressed(-1);
}

void HotSpotPicture::leaveEvent(QEvent *)
{
    setHovered(-1);
    setPressed(-1);
}

void HotSpotPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        QLinearGradient background(0, 0, width(), height());
        background.setColorAt(0, QColor(0x1a, 0x12, 0x40));
        background.setColorAt(1, QColor(0x07, 0x06, 0x14));
        painter.fillRect(rect(), background);
    } else {
        // Drawn at its own size from the top-left corner, without scaling.
        painter.drawPixmap(0, 0, m_picture);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    // The hovered spot is drawn first and the pressed one over it. When both are the same spot, it
    // is drawn once, with the pressed look.
    for (int i : {m_hovered, m_pressed}) {
        if (i < 0)
            continue;
        const bool pressed = i == m_pressed;
        QColor glow = TouchTheme::accent();
        glow.setAlpha(pressed ? 90 : 40);
        painter.setBrush(glow);
        QColor edge = TouchTheme::accent();
        edge.setAlpha(pressed ? 230 : 150);
        painter.setPen(QPen(edge, 2));
        painter.drawPolygon(m_spots.at(i).shape);
        if (m_hovered == m_pressed)
            break;
    }
}
