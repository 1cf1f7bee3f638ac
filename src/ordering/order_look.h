#pragma once

#include <QString>

class QLabel;
class QRect;
class QWidget;

// The look of the order panels, on the touch widgets' dark theme: raised cards, bright
// captions, large fields for fingers.
namespace orderlook {

enum class Caption { Heading, Label, Value, Dim };

QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry, Caption kind);

// A raised, rounded card: the detail and verification panels over the order panel.
void makeCard(QWidget *card);

// Style sheet of a text field (QLineEdit or QPlainTextEdit) with its text in this size.
QString fieldStyle(int pixelSize);

} // namespace orderlook
