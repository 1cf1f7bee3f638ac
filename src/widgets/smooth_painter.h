#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The one painter of every rounded, gradient "smooth" face: touch buttons and the keys of
// the keypad and the keyboard, so that they all look and press alike.
namespace SmoothPainter {

enum class Tone { Key, Neutral, Accent, Danger };

struct FaceState
{
    bool pressed = false;
    bool enabled = true;
};

void paintFace(QPainter &painter, const QRectF &rect, Tone tone, FaceState state, const QString &caption,
               const QFont &font);

// The dark tray under a group of keys.
void paintTray(QPainter &painter, const QRectF &rect);

} // namespace SmoothPainter
