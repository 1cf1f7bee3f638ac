/*
 * Delivers on-screen key taps to a widget as synthetic key events, sent synchronously so the
 * widget's own key handling applies. Each public call picks a key code and text and hands them to
 * one helper that sends a press followed by its release.
 */
#include "widgets/key_delivery.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace KeyDelivery {

namespace {

void sendKey(QWidget *target, int key, const QString &text)
{
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

void typeText(QWidget *target, const QString &text)
{
    if (text.isEmpty())
        return;
    // Qt's key codes of printable ASCII are the upper-case character codes.
    const char16_t c = text.at(0).toUpper().unicode();
    // A character outside ASCII gets Key_unknown; the character itself still travels as the event
    // text.
    const int key = c < 0x80 ? int(c) : int(Qt::Key_unknown);
    sendKey(target, key, text);
}

void backspace(QWidget *target)
{
    sendKey(target, Qt::Key_Backspace, QString());
}

void enter(QWidget *target)
{
    sendKey(target, Qt::Key_Return, QStringLiteral("\r"));
}

bool prefersLowerCase(const QWidget *target)
{
    if (!target)
        return false;
    const Qt::InputMethodHints hints = target->inputMethodHints();
    return hints & (Qt::ImhPreferLowercase | Qt::ImhLowercaseOnly | Qt::ImhEmailCharactersOnly);
}

} // namespace KeyDelivery
