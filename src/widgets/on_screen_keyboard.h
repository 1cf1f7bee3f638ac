#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class TouchButton;

// The QWERTY keyboard of the order and song request panels: a row of digits with Back,
// three rows of letters with "@", Enter and ".", and a space bar. A key goes to the target
// set by the panel or, without one, to the focused text field of the keyboard's panel.
// Letters come out in upper case unless the field asks for lower case through its input
// method hints (an e-mail field).
class OnScreenKeyboard : public QWidget
{
    Q_OBJECT

public:
    explicit OnScreenKeyboard(QWidget *parent = nullptr);

    // Any text editor (QLineEdit, QPlainTextEdit …); null: follow the focus.
    void setTarget(QWidget *field);
    [[nodiscard]] QWidget *target() const;
    // Where the next key goes: the target, else the focused editable field inside the
    // keyboard's parent (or window), else nobody.
    [[nodiscard]] QWidget *receiver() const;

    // The key with this name ("A", "7", "@", ".", "Back", "Enter", "Space"), or null.
    [[nodiscard]] TouchButton *key(const QString &name) const;

    [[nodiscard]] QSize sizeHint() const override { return {864, 245}; }

Q_SIGNALS:
    void enterPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct KeySpec
    {
        QString name;
        qreal units;
        TouchButton *button;
    };
    struct RowSpec
    {
        qreal indent;
        QList<KeySpec> keys;
    };

    TouchButton *addKey(RowSpec &row, const QString &name, qreal units);
    void press(const QString &name);

    QList<RowSpec> m_rows;
    QHash<QString, TouchButton *> m_keys;
    QPointer<QWidget> m_target;
};
