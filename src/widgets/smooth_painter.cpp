/*
 * Paints rounded gradient button faces and key trays. Each call is wrapped in save() and
 * restore(), so the caller's painter comes back unchanged. paintFace() takes the colours for its
 * Tone from coloursFor(), darkens them when disabled, fills the face with a vertical gradient,
 * adds a sheen when not pressed, outlines the edge and centres the caption. paintTray() draws the
 * rounded background behind a group of keys.
 */
#include "widgets/smooth_painter.h"

#include "widgets/touch_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SmoothPainter {

namespace {

struct Colours
{
    QColor top;
    QColor bottom;
    QColor edge;
    QColor text;
};

Colours coloursFor(Tone tone)
{
    switch (tone) {
    case Tone::Accent:
        return {TouchTheme::accent(), TouchTheme::accentDeep(), QColor(0xff, 0x8d, 0xb4), Qt::white};
    case Tone::Danger:
        return {TouchTheme::danger(), QColor(0x8e, 0x22, 0x1a), QColor(0xf0, 0x86, 0x7c), Qt::white};
    case Tone::Neutral:
        return {QColor(0x46, 0x4d, 0x62), QColor(0x2a, 0x2f, 0x3d), QColor(0x6a, 0x73, 0x8a),
                TouchTheme::text()};
    case Tone::Key:
        break;
    }
    // Tone::Key, and any value not listed above, falls through to these colours.
    return {QColor(0x34, 0x3a, 0x4b), QColor(0x22, 0x26, 0x32), QColor(0x4c, 0x54, 0x6a), TouchTheme::text()};
}

} // namespace

void paintFace(QPainter &painter, const QRectF &rect, Tone tone, FaceState state, const QString &caption,
               const QFont &font)
{
    Colours c = coloursFor(tone);
    // A disabled face keeps its tone but is darkened by a factor of 1.7, and its text uses a
    // darkened dim colour.
    if (!state.enabled) {
        c.top = c.top.darker(170);
        c.bottom = c.bottom.darker(170);
        c.edge = c.edge.darker(170);
        c.text = TouchTheme::textDim().darker(130);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF face = rect.adjusted(1, 1, -1, -1);
    // The corner radius is a quarter of the face height, capped at 14. An 84 px key (face 82) gets
    // 14; a 48 px button (face 46) gets 11.5.
    const qreal radius = qMin(14.0, face.height() / 4);
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);

    // Pressed faces flip the gradient so the finger sees the key sink in.
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, state.pressed ? c.bottom : c.top);
    // Pressed faces also darken the former top colour, so the bottom end is not a plain swap.
    gradient.setColorAt(1, state.pressed ? c.top.darker(115) : c.bottom);
    painter.fillPath(path, gradient);

    // A soft sheen on the upper half gives the face its rounded, glassy look.
    if (!state.pressed) {
        // The sheen covers the upper half, inset by 2 px, with a radius smaller by the same amount
        // so it follows the face's curve.
        QRectF sheen = face.adjusted(2, 2, -2, -face.height() / 2);
        QPainterPath sheenPath;
        sheenPath.addRoundedRect(sheen, radius - 2, radius - 2);
        QLinearGradient sheenGradient(sheen.topLeft(), sheen.bottomLeft());
        sheenGradient.setColorAt(0, QColor(255, 255, 255, 46));
        sheenGradient.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillPath(sheenPath, sheenGradient);
    }

    painter.setPen(QPen(state.pressed ? c.edge.lighter(130) : c.edge, 1.2));
    painter.drawPath(path);

    painter.setFont(font);
    painter.setPen(c.text);
    // The caption drops 1 px while pressed, in step with the flipped gradient.
    const QRectF textRect = face.translated(0, state.pressed ? 1 : 0);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter.restore();
}

void paintTray(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, TouchTheme::surfaceRaised());
    gradient.setColorAt(1, TouchTheme::surface());
    painter.fillPath(path, gradient);
    painter.setPen(QPen(TouchTheme::border(), 1));
    painter.drawPath(path);
    painter.restore();
}

} // namespace SmoothPainter
