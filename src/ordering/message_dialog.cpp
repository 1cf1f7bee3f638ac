/*
 * Builds a frameless modal box with one wrapped sentence and an OK button that accepts it. The box
 * sits over the middle of the guest area of the window that `over` belongs to. open() creates it,
 * marks it to delete itself when closed, and shows it with QDialog::open, which returns without
 * waiting for the guest.
 */
#include "message_dialog.h"

#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QLabel>
#include <QVBoxLayout>

MessageDialog::MessageDialog(const QString &text, QWidget *over)
    : QDialog(over ? over->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setModal(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MessageDialog { background: %1; border: 3px solid %2; }")
                      .arg(TouchTheme::surfaceHigh().name(), TouchTheme::accent().name()));
    setFixedWidth(520);

    message = new QLabel(text, this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(TouchTheme::font(22, true));
    message->setStyleSheet(QStringLiteral("color: %1;").arg(TouchTheme::text().name()));

    ok = new TouchButton(QStringLiteral("OK"), this);
    ok->setTone(TouchButton::Tone::Accent);
    ok->setFixedSize(180, 56);
    connect(ok, &TouchButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 24);
    layout->setSpacing(24);
    layout->addWidget(message);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Sizes the box to its wrapped text before rect() is used for centring below.
    adjustSize();

    if (QWidget *window = parentWidget()) {
        // The middle of the 1280 x 768 guest area, also in the taller service window.
        const QPoint centre =
            window->mapToGlobal(QPoint(window->width() / 2, qMin(window->height(), 768) / 2));
        // Subtracting the box's own centre puts its middle, not its corner, on the target point.
        move(centre - rect().center());
    }
}

MessageDialog *MessageDialog::open(QWidget *over, const QString &text)
{
    auto *dialog = new MessageDialog(text, over);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::open();
    return dialog;
}
