#pragma once

#include <QDialog>

class QLabel;
class TouchButton;

// The modal message of the order panels: one sentence and one "OK", large enough for a
// finger and dark like the panels, over the middle of the guest area. Its height follows
// the wrapped text, so nothing is cut off.
class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    MessageDialog(const QString &text, QWidget *over);

    // Shows the message over `over`'s window, modal to it, and returns at once: no
    // handler waits on the guest. The box deletes itself when closed.
    static MessageDialog *open(QWidget *over, const QString &text);

    QLabel *message;
    TouchButton *ok;
};
