/*
 * Hosts a QML skin inside this QQuickWidget. load builds the document synchronously, accepts it
 * only if the root is a QQuickItem declaring fsCommand(QString,QString), hangs it under the
 * window's content item and relays that signal to the widget's own fsCommand. fit scales and
 * centres the skin on every resize. SetVariable and variable both go through resolve, which walks
 * objectName segments from the root and accepts only declared properties, while raiseCommand emits
 * the root's signal as if the skin had.
 */
#include "skin_host.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>

namespace roomdeck {

namespace {

// Normalized signature text, as indexOfSignal expects it; any other spelling finds nothing.
const char *const kCommandSignal = "fsCommand(QString,QString)";
// Every variable name must start with this segment, or resolve rejects it.
const QString kRoot = QStringLiteral("_root");

} // namespace

SkinHost::SkinHost(QWidget *parent) : QQuickWidget(parent)
{
    // The skin is placed and scaled by fit(); the view never resizes it.
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setClearColor(Qt::black);
}

void SkinHost::chooseRenderer()
{
    // A mostly still screen on a small tablet: with the software renderer a clock tick
    // repaints a few pixels, where an OpenGL one (software-emulated on most tablets)
    // renders and reads back the whole 1280 x 768 scene and keeps a GL driver resident.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

SkinHost::~SkinHost()
{
    unload();
}

QString SkinHost::load(const QString &qmlPath)
{
    // The old skin goes first, so any failure below leaves no skin shown.
    unload();
    const QFileInfo file(qmlPath);
    if (!file.isFile())
        return QStringLiteral("Skin not found: ") + qmlPath;

    // A local file loads at once with PreferSynchronous, so the error and create checks right
    // after see a finished component rather than one still loading.
    QQmlComponent component(engine(), QUrl::fromLocalFile(file.absoluteFilePath()),
                            QQmlComponent::PreferSynchronous);
    if (component.isError())
        return component.errorString().trimmed();
    QObject *object = component.create();
    if (!object)
        return component.errorString().trimmed();

    auto *item = qobject_cast<QQuickItem *>(object);
    const int signalIndex = object->metaObject()->indexOfSignal(kCommandSignal);
    if (!item || signalIndex < 0) {
        // The created root has no owner yet, so a rejected one is deleted here.
        delete object;
        return item ? QStringLiteral(
                          "The skin's root declares no signal fsCommand(string command, string args): ") +
                          qmlPath
                    : QStringLiteral("The skin's root is not an Item: ") + qmlPath;
    }

    // setParent ties the skin's lifetime to this widget; setParentItem is what puts it into the
    // rendered scene. Both are needed.
    item->setParent(this);
    item->setParentItem(quickWindow()->contentItem());
    // The QML signal exists only in the skin's runtime meta-object, so it is connected by
    // QMetaMethod instead of a member-function pointer.
    connect(item, object->metaObject()->method(signalIndex), this,
            QMetaMethod::fromSignal(&SkinHost::fsCommand));
    m_skin = item;
    fit();
    return {};
}

void SkinHost::unload()
{
    // m_skin is a QPointer, so it turns null once the item is deleted, and deleting a null pointer
    // does nothing when no skin is loaded.
    delete m_skin.data();
}

QQuickItem *SkinHost::skin() const
{
    return m_skin.data();
}

void SkinHost::resizeEvent(QResizeEvent *event)
{
    QQuickWidget::resizeEvent(event);
    fit();
}

void SkinHost::fit()
{
    if (!m_skin)
        return;
    // A skin reporting no size falls back to 1280 x 768. Example: a 1920 x 1080 widget gives scale
    // min(1.5, 1.40625) = 1.40625, a 1800 x 1080 skin, placed at x 60, y 0.
    const qreal w = m_skin->width() > 0 ? m_skin->width() : 1280;
    const qreal h = m_skin->height() > 0 ? m_skin->height() : 768;
    const qreal scale = qMin(width() / w, height() / h);
    // Scaling about the top-left corner keeps setPosition's offset exact; scaling about the centre
    // would shift the skin.
    m_skin->setTransformOrigin(QQuickItem::TopLeft);
    m_skin->setScale(scale);
    m_skin->setPosition(QPointF((width() - w * scale) / 2, (height() - h * scale) / 2));
}

QObject *SkinHost::resolve(const QString &name, QByteArray &property) const
{
    // "_root.a.text" splits into _root, a and text: the loop finds "a" and the property is "text";
    // "_root.text" names a property of the root itself.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (!m_skin || parts.size() < 2 || parts.first() != kRoot)
        return nullptr;
    QObject *object = m_skin.data();
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        // An empty objectName would match the first unnamed object.
        if (parts.at(i).isEmpty())
            return nullptr;
        // findChild searches all descendants, not only direct children, and returns a single
        // match.
        object = object->findChild<QObject *>(parts.at(i));
        if (!object)
            return nullptr;
    }
    property = parts.last().toUtf8();
    // Only declared properties: setting an unknown one would invent a dynamic property.
    if (property.isEmpty() || object->metaObject()->indexOfProperty(property.constData()) < 0)
        return nullptr;
    return object;
}

void SkinHost::SetVariable(const QString &name, const QString &value)
{
    // Scene objects must be touched on their own thread: the lambda copies name and value and
    // repeats the call on the widget's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, name, value] { SetVariable(name, value); }, Qt::QueuedConnection);
        return;
    }
    QByteArray property;
    if (QObject *object = resolve(name, property))
        object->setProperty(property.constData(), value);
}

QString SkinHost::variable(const QString &name) const
{
    QByteArray property;
    const QObject *object = resolve(name, property);
    // Non-text properties come back converted by QVariant::toString.
    return object ? object->property(property.constData()).toString() : QString();
}

void SkinHost::raiseCommand(const QString &command, const QString &args)
{
    // Invoking the root's signal directly runs the connection made in load, so fsCommand listeners
    // see this exactly like a tap. With no skin it does nothing.
    if (m_skin)
        QMetaObject::invokeMethod(m_skin.data(), "fsCommand", Qt::DirectConnection, Q_ARG(QString, command),
                                  Q_ARG(QString, args));
}

} // namespace roomdeck
