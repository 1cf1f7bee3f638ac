#pragma once

#include <QObject>

class QWidget;

// Turns letters typed into a text field into upper case as they are typed, whatever
// keyboard they come from.
class UpperCaseTyping : public QObject
{
    Q_OBJECT

public:
    // The filter lives as long as the field.
    static void install(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
