/*
 * Builds the not-connected dialog: a centred message over two fixed-size buttons, styled dark,
 * with the retry button picked out in red. Each button emits its signal and then closes the
 * dialog, which deletes itself on close, so a dialog is shown once and never reused.
 */
#include "tfrm_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFrmError::Message = QStringLiteral("Oooppss,,.. Tablet Tidak Terhubung Dengan Player");

TFrmError::TFrmError(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("FrmError"));
    setModal(false);
    // Closing deletes the dialog, so whoever shows it must not keep its pointer past a button
    // click.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(573, 213);
    setStyleSheet(QStringLiteral("QDialog { background: #1d1f2b; }"
                                 "QLabel { color: white; font-weight: bold; font-size: 16px; }"
                                 "QPushButton { color: white; font-size: 15px; font-weight: bold;"
                                 " border-radius: 10px; background: #3a3f5c; }"
                                 "QPushButton#CobaLagi { background: #c0392b; }"));

    auto *label = new QLabel(Message, this);
    label->setAlignment(Qt::AlignCenter);
    auto *cancel = new QPushButton(QStringLiteral("Batalkan Perintah"), this);
    auto *retry = new QPushButton(QStringLiteral("Coba Lagi"), this);
    // The object name is what the stylesheet's QPushButton#CobaLagi rule matches.
    retry->setObjectName(QStringLiteral("CobaLagi"));
    cancel->setFixedSize(160, 57);
    retry->setFixedSize(160, 57);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addSpacing(40);
    buttons->addWidget(retry);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, [this] {
        // The signal goes out before close(), so its receivers run while the dialog still exists.
        Q_EMIT cancelCommand();
        close();
    });
    connect(retry, &QPushButton::clicked, this, [this] {
        Q_EMIT tryAgain();
        close();
    });
    // Centred on its owner.
    if (owner)
        move(owner->geometry().center() - rect().center());
}
