/*
 * Test helpers that act as a finger on a SkinHost. tap maps a skin point to scene and global
 * positions and sends a real press and release. touchAreas gathers the MouseArea items a finger
 * can reach, and tapEveryArea taps the centre of each while collecting the fsCommand names raised.
 */
#include "skin_touch.h"

#include "skin/skin_host.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

namespace skintouch {

QString fixture(const QString &name)
{
    return QStringLiteral(ROOMDECK_SOURCE_DIR "/tests/skin/fixtures/") + name;
}

QString defaultSkin()
{
    return QStringLiteral(ROOMDECK_SOURCE_DIR "/assets/tools/gambar/main.qml");
}

void tap(roomdeck::SkinHost &host, QPointF skinPoint)
{
    // Mapping through the skin item applies the host's scale and offset to the unscaled skin
    // point.
    const QPointF local = host.skin()->mapToScene(skinPoint);
    const QPointF global = host.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &release);
}

static void collect(QQuickItem *item, std::vector<QQuickItem *> &out)
{
    // A hidden or disabled item prunes its whole subtree, since its children cannot take a tap
    // either.
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (item->inherits("QQuickMouseArea"))
        out.push_back(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, out);
}

std::vector<QQuickItem *> touchAreas(QQuickItem *skin)
{
    std::vector<QQuickItem *> out;
    collect(skin, out);
    return out;
}

QStringList tapEveryArea(roomdeck::SkinHost &host)
{
    QStringList commands;
    const auto connection =
        QObject::connect(&host, &roomdeck::SkinHost::fsCommand,
                         [&](const QString &command, const QString &) { commands << command; });
    for (QQuickItem *area : touchAreas(host.skin()))
        tap(host, area->mapToItem(host.skin(), QPointF(area->width() / 2, area->height() / 2)));
    // Disconnecting before the return stops later emissions from writing into the local list once
    // it is gone.
    QObject::disconnect(connection);
    return commands;
}

} // namespace skintouch
