#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class TouchButton;

// The twelve-key pad of the standby screen: 7 8 9 / 4 5 6 / 1 2 3 / * 0 Back. A key types its
// caption into the field given to typeInto() (which takes the focus first, wherever it
// was); Back deletes the character before the caret. Without a field the keys only signal.
class NumericKeypad : public QWidget
{
    Q_OBJECT

public:
    explicit NumericKeypad(QWidget *parent = nullptr);

    void typeInto(QLineEdit *field);
    [[nodiscard]] QLineEdit *target() const;

    // The key with this caption ("0".."9", "*", "Back"), or null.
    [[nodiscard]] TouchButton *key(const QString &caption) const;

    [[nodiscard]] QSize sizeHint() const override { return {372, 342}; }

Q_SIGNALS:
    // Emitted after the key has reached the field.
    void keyPressed(const QString &key);
    void backPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void press(const QString &caption);

    QList<TouchButton *> m_order;
    QHash<QString, TouchButton *> m_keys;
    QPointer<QLineEdit> m_target;
};
