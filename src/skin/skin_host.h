#pragma once

#include <QPointer>
#include <QQuickWidget>
#include <QString>

class QQuickItem;

namespace roomdeck {

// Shows the skin, a QML document whose root item is 1280 x 768, over the whole
// player window, scaled to fit with its aspect kept. The skin and the program meet
// at two points only: the root's signal fsCommand(string command, string args),
// passed on as this widget's fsCommand on the UI thread, and SetVariable, which
// writes a text into an object of the skin found by its objectName path.
class SkinHost : public QQuickWidget
{
    Q_OBJECT

public:
    explicit SkinHost(QWidget *parent = nullptr);
    ~SkinHost() override;

    // Before the application object exists: skins are drawn by Qt Quick's software
    // renderer, which redraws only what changed and needs no OpenGL context, unless
    // QT_QUICK_BACKEND names another renderer (a skin with shader effects needs one).
    static void chooseRenderer();

    // Replaces the current skin with the document at qmlPath. Returns an empty text on
    // success, otherwise why the skin could not be shown (the host then shows none
    // and the window goes on without it).
    QString load(const QString &qmlPath);

    // "_root.a.b.prop": from the skin's root, each segment but the last is an
    // objectName searched among the descendants of the object found so far; the last
    // is a property, set to value. A name that does not resolve is ignored. May be
    // called from any thread: writes from elsewhere are applied on the UI thread.
    void SetVariable(const QString &name, const QString &value);

    // The value a variable holds now; empty when the name does not resolve.
    [[nodiscard]] QString variable(const QString &name) const;

    // Emits the skin root's own fsCommand signal, as a tap on one of its buttons would.
    void raiseCommand(const QString &command, const QString &args = QString());

    // The skin's root item; null while no skin is loaded.
    [[nodiscard]] QQuickItem *skin() const;

Q_SIGNALS:
    void fsCommand(const QString &command, const QString &args);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void unload();
    void fit();
    QObject *resolve(const QString &name, QByteArray &property) const;

    QPointer<QQuickItem> m_skin;
};

} // namespace roomdeck
