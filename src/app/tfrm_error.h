#pragma once

#include <QDialog>

// "Not connected to the player": shown, not modal, when a player command fails. The
// guest either cancels the command or asks the tablet to try the link again.
class TFrmError : public QDialog
{
    Q_OBJECT

public:
    static const QString Message; // "Oooppss,,.. Tablet Tidak Terhubung Dengan Player"

    explicit TFrmError(QWidget *owner);

Q_SIGNALS:
    void cancelCommand(); // "Batalkan Perintah"
    void tryAgain();      // "Coba Lagi"
};
