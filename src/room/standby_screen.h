#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class QWidget;
struct PlayerContext;

// The standby screen that covers the skin until the tablet is paired with a room, its
// code field, and the user label at the top left of the window.
class StandbyScreen : public QObject
{
    Q_OBJECT

public:
    StandbyScreen(PlayerContext &context, QWidget *skinArea);

    // The room part of the standby reset: the room state cleared, the code field
    // emptied, the user label back to its idle text.
    void resetForStandby();

    QWidget *pnlStanby;
    QLineEdit *edtscan;
    QLabel *lblUserNow;

private:
    PlayerContext &m_context;
};
