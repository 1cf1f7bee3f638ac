/*
 * An event filter owned by the field swallows each key press whose text changes under toUpper and
 * sends the same key again with upper-case text.
 */
#include "upper_case_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void UpperCaseTyping::install(QWidget *field)
{
    field->installEventFilter(new UpperCaseTyping(field));
}

bool UpperCaseTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString upper = key->text().toUpper();
    // Text that is already upper case, or has no letters, passes through; the event sent again
    // also stops here.
    if (upper == key->text())
        return false;
    // The same key with upper-case text; it passes this filter unchanged.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                    ushort(key->count()));
    QCoreApplication::sendEvent(watched, &typed);
    return true;
}
