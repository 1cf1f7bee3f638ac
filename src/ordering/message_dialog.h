#pragma once

#include <QDialog>

class QLabel;
class TouchButton;

// The modal message of the order panels: the text and one "OK", large enough for a
// finger and dark like the panels, over the middle of the guest area.
class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    MessageDialog(const QString &text, QWidget *over);

    // Shows the message over `over`'s window and returns once the guest closed it.
    static void showModal(QWidget *over, const QString &text);

    QLabel *message;
    TouchButton *ok;
};
