#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class QQuickItem;

namespace roomdeck {
class SkinHost;
}

// A finger on the skin: real press and release events through the host widget.
namespace skintouch {

QString fixture(const QString &name);
QString defaultSkin();

// Taps the host at a point of the skin's own 1280 x 768 coordinates.
void tap(roomdeck::SkinHost &host, QPointF skinPoint);

// Every MouseArea of the skin that a finger can reach (visible and enabled), in
// skin coordinates, as found by walking the visual item tree.
std::vector<QQuickItem *> touchAreas(QQuickItem *skin);

// The commands that tapping the centre of each touch area raises, in tap order.
QStringList tapEveryArea(roomdeck::SkinHost &host);

} // namespace skintouch
