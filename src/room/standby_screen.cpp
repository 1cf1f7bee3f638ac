/*
 * Builds the standby panel that covers the skin: the background picture with hot spots, the code
 * field, the keypad that types into it, START and a notice label, plus the user label outside the
 * panel. Notices are either timed, ending with m_noticeEnd, or last until the next key, which
 * keyTyped clears. show, hide and isShown act on the panel only, and resetForStandby clears the
 * room part of the player state.
 */
#include "standby_screen.h"

#include "app/player_context.h"
#include "data/tfmodule.h"
#include "hot_spot_picture.h"
#include "state/player_state.h"
#include "widgets/numeric_keypad.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTime>

StandbyScreen::StandbyScreen(PlayerContext &context, QWidget *skinArea) : m_context(context)
{
    // The user label belongs to the skin's top bar, so the standby screen covers it.
    lblUserNow = new QLabel(skinArea);
    lblUserNow->setObjectName(QStringLiteral("lblUserNow"));
    lblUserNow->setGeometry(36, 27, 167, 20);
    lblUserNow->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    pnlStanby = new QWidget(skinArea);
    pnlStanby->setObjectName(QStringLiteral("pnlStanby"));
    pnlStanby->setGeometry(0, 0, 1280, 768);

    hotstart = new HotSpotPicture(pnlStanby);
    hotstart->setGeometry(pnlStanby->rect());
    hotstart->setPicture(context.fmodule.SkinPath + QLatin1String(PictureName));
    addHotSpots();

    edtscan = new QLineEdit(pnlStanby);
    edtscan->setObjectName(QStringLiteral("edtscan"));
    edtscan->setGeometry(978, 523, 211, 36);
    edtscan->setFrame(false);
    edtscan->setAlignment(Qt::AlignCenter);
    edtscan->setFont(TouchTheme::font(29, true));
    edtscan->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; border: none; }"));

    AdvSmoothTouchKeyBoard1 = new NumericKeypad(pnlStanby);
    AdvSmoothTouchKeyBoard1->setObjectName(QStringLiteral("AdvSmoothTouchKeyBoard1"));
    AdvSmoothTouchKeyBoard1->setGeometry(840, 124, 372, 342);
    // Keypad presses go straight into the code field; the signals below only manage the notice.
    AdvSmoothTouchKeyBoard1->typeInto(edtscan);
    // Keypad keys, the back key and typing on a real keyboard all end an until-key notice.
    connect(AdvSmoothTouchKeyBoard1, &NumericKeypad::keyPressed, this, &StandbyScreen::keyTyped);
    connect(AdvSmoothTouchKeyBoard1, &NumericKeypad::backPressed, this, &StandbyScreen::keyTyped);
    // textEdited fires only on user edits, so clearing the field in code does not dismiss a
    // notice.
    connect(edtscan, &QLineEdit::textEdited, this, &StandbyScreen::keyTyped);

    AdvSmoothButton5 = new TouchButton(QStringLiteral("START"), pnlStanby);
    AdvSmoothButton5->setObjectName(QStringLiteral("AdvSmoothButton5"));
    AdvSmoothButton5->setTone(TouchButton::Tone::Accent);
    AdvSmoothButton5->setFont(TouchTheme::font(37, true));
    AdvSmoothButton5->setGeometry(856, 590, 356, 121);

    lblNotice = new QLabel(pnlStanby);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setGeometry(840, 470, 372, 50);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setWordWrap(true);
    lblNotice->setFont(TouchTheme::font(15, true));
    // Opaque: it lies over the picture's "YOUR CODE" caption, which must not show through.
    lblNotice->setStyleSheet(QStringLiteral("QLabel { color: #ffd54a; background: #17122e; "
                                            "border: 1px solid #ffd54a; border-radius: 8px; }"));
    // The label stays hidden until a notice is shown.
    lblNotice->hide();
    m_noticeEnd.setSingleShot(true);
    connect(&m_noticeEnd, &QTimer::timeout, lblNotice, &QWidget::hide);
}

void StandbyScreen::showNotice(const QString &text, int msecs)
{
    showNoticeText(text);
    // Clearing the flag keeps keys from ending this timed notice early.
    m_noticeUntilKey = false;
    m_noticeEnd.start(msecs);
}

void StandbyScreen::showNoticeUntilKey(const QString &text)
{
    showNoticeText(text);
    m_noticeUntilKey = true;
    // Stopping the timer keeps an earlier timed notice's timeout from hiding this until-key
    // notice.
    m_noticeEnd.stop();
}

void StandbyScreen::showNoticeText(const QString &text)
{
    lblNotice->setText(text);
    lblNotice->show();
    // Raising it puts the label above the picture and the keypad, which were created earlier.
    lblNotice->raise();
}

void StandbyScreen::keyTyped()
{
    // A timed notice (the lock-out's) stays its time whatever is typed.
    if (!m_noticeUntilKey)
        return;
    m_noticeUntilKey = false;
    lblNotice->hide();
}

void StandbyScreen::addHotSpots()
{
    // "start" lies under START, "scan" beside the code field; both only light up.
    hotstart->addHotSpot(QStringLiteral("start"), QPolygon({{880, 594},
                                                            {1183, 594},
                                                            {1201, 612},
                                                            {1201, 687},
                                                            {1183, 705},
                                                            {880, 705},
                                                            {862, 687},
                                                            {862, 612}}));
    hotstart->addHotSpot(QStringLiteral("scan"),
                         QPolygon({{884, 509}, {929, 509}, {952, 542}, {929, 575}, {884, 575}, {861, 542}}));
    // Three unnamed 9 by 9 squares start 18 pixels apart: x 60 to 69, 78 to 87 and 96 to 105, all
    // at y 712 to 721.
    for (const QPoint corner : {QPoint(60, 712), QPoint(78, 712), QPoint(96, 712)})
        hotstart->addHotSpot(QString(), QPolygon({corner, corner + QPoint(9, 0), corner + QPoint(9, 9),
                                                  corner + QPoint(0, 9)}));
}

void StandbyScreen::resetForStandby()
{
    // Runs once, before any pairing: the room id is still 0, so its refresh has
    // nothing to do.
    PlayerState &state = m_context.state;
    state.Sys_idroom = 0;
    state.Sys_Room.clear();
    state.Sys_Port = 0;
    state.Sys_Channel.clear();
    state.Sys_Players = PlayerState::NotActive;
    state.Sys_Status = PlayerState::NotActive;
    state.Sys_User.clear();
    // The start time is now and the duration 0, so the room shows no time left.
    state.Sys_Jam = QTime::currentTime();
    state.Sys_Durasi = 0;
    state.SYS_IP.clear();
    state.iwaiters = 0;
    // The idle text stays until readRoom writes the guest's name.
    lblUserNow->setText(QStringLiteral("QUAVER"));
    edtscan->clear();
}

void StandbyScreen::show()
{
    pnlStanby->show();
    pnlStanby->raise();
}

void StandbyScreen::hide()
{
    pnlStanby->hide();
}

bool StandbyScreen::isShown() const
{
    // The panel counts as shown when it is not hidden itself, even while its window is not yet
    // visible.
    return pnlStanby->isVisibleTo(pnlStanby->parentWidget());
}
