#pragma once

#include <QObject>
#include <QTimer>

class HotSpotPicture;
class NumericKeypad;
class QLabel;
class QLineEdit;
class QWidget;
class TouchButton;
struct PlayerContext;

// The standby screen that covers the skin until the tablet is paired with a room: its
// background picture with hot spots, the code field, the keypad that types into it and
// START; and the user label at the top left of the window.
class StandbyScreen : public QObject
{
    Q_OBJECT

public:
    // The background picture, under the run folder.
    static constexpr const char *PictureName = "standby.png"; // in the skin's folder

    StandbyScreen(PlayerContext &context, QWidget *skinArea);

    // The room part of the standby reset: the room state cleared, the code field
    // emptied, the user label back to its idle text.
    void resetForStandby();

    // A short line for the guest under the keypad, gone after `msecs`.
    void showNotice(const QString &text, int msecs);
    // The same line, gone at the guest's next key.
    void showNoticeUntilKey(const QString &text);

    // Over the skin and every panel opened on it, or away.
    void show();
    void hide();
    bool isShown() const;

    QWidget *pnlStanby;
    HotSpotPicture *hotstart;
    QLineEdit *edtscan;
    NumericKeypad *AdvSmoothTouchKeyBoard1;
    TouchButton *AdvSmoothButton5; // START
    QLabel *lblUserNow;
    QLabel *lblNotice;

private:
    void addHotSpots();
    void showNoticeText(const QString &text);
    void keyTyped();

    PlayerContext &m_context;
    QTimer m_noticeEnd;
    bool m_noticeUntilKey = false;
};
