#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;
struct PlayerState;

// The strip under the guest area (seen only in the tall window): the room state, the
// link and preparation counters, the song length and the player's answers, for
// whoever services the tablet.
class MonitorBand : public QWidget
{
    Q_OBJECT

public:
    explicit MonitorBand(QWidget *parent);

    // Shows the current values of the shared state.
    void showState(const PlayerState &state);

    QSpinBox *SpinEdit1; // song length
    QSpinBox *SpinEdit2; // perintah success
    QSpinBox *SpinEdit3; // timer prepare
    QLabel *lbluser;
    QLabel *lbljam;
    QPushButton *Button3; // "Song Request"
    QPushButton *Button4; // "Command"

private:
    QLineEdit *addField(const QString &caption, int column, int row);

    QLineEdit *m_idroom;
    QLineEdit *m_room;
    QLineEdit *m_port;
    QLineEdit *m_channel;
    QLineEdit *m_ip;
    QLineEdit *m_players;
    QLineEdit *m_status;
    QLineEdit *m_user;
    QLineEdit *m_jam;
    QLineEdit *m_durasi;
};
