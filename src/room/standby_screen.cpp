#include "standby_screen.h"

#include "app/player_context.h"
#include "state/player_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QTime>

StandbyScreen::StandbyScreen(PlayerContext &context, QWidget *skinArea) : m_context(context)
{
    pnlStanby = new QWidget(skinArea);
    pnlStanby->setObjectName(QStringLiteral("pnlStanby"));
    pnlStanby->setGeometry(0, 0, 1280, 768);
    pnlStanby->setAttribute(Qt::WA_StyledBackground);
    pnlStanby->setStyleSheet(QStringLiteral("#pnlStanby { background: qlineargradient(x1:0, y1:0, x2:1, "
                                            "y2:1, stop:0 #0b0d1a, stop:1 #2a1038); }"));

    edtscan = new QLineEdit(pnlStanby);
    edtscan->setObjectName(QStringLiteral("edtscan"));
    edtscan->setGeometry(978, 523, 211, 36);
    edtscan->setFrame(false);
    edtscan->setAlignment(Qt::AlignCenter);
    edtscan->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: black; font-weight: bold; font-size: 29px; }"));

    lblUserNow = new QLabel(skinArea);
    lblUserNow->setObjectName(QStringLiteral("lblUserNow"));
    lblUserNow->setGeometry(36, 27, 167, 20);
    lblUserNow->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
}

void StandbyScreen::resetForStandby()
{
    PlayerState &state = m_context.state;
    state.Sys_idroom = 0;
    state.Sys_Room.clear();
    state.Sys_Port = 0;
    state.Sys_Channel.clear();
    state.Sys_Players = PlayerState::NotActive;
    state.Sys_Status = PlayerState::NotActive;
    state.Sys_User.clear();
    state.Sys_Jam = QTime::currentTime();
    state.Sys_Durasi = 0;
    state.SYS_IP.clear();
    state.iwaiters = 0;
    lblUserNow->setText(QStringLiteral("QUAVER"));
    edtscan->clear();
}
