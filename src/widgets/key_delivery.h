#pragma once

#include <QString>

class QWidget;

// Delivers the keys of the on-screen keypad and keyboard to a text field as if they had
// been typed: the field's own rules (validator, read-only, maximum length, caret) apply,
// and any editor works, one-line or several-line.
namespace KeyDelivery {

// Types `text` (one character) into the widget.
void typeText(QWidget *target, const QString &text);
void backspace(QWidget *target);
void enter(QWidget *target);

// True when the widget asks for lower-case letters (an e-mail field, say) through its
// input method hints; keyboards type upper case otherwise.
bool prefersLowerCase(const QWidget *target);

} // namespace KeyDelivery
