#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

struct PlayerState;

// How far the song in the room has got: the slider's length and position, the elapsed
// seconds behind the mm:ss label, and the one-second progress clock `Timer1`. The
// player's answers and the clock move it; the progress display only shows it.
class ProgressModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int InitialLength = 1000;

    explicit ProgressModel(PlayerState &state, QObject *parent = nullptr);

    int length() const { return m_length; }
    int position() const { return m_position; }
    int spnDurWmp() const { return m_spnDurWmp; }
    // The elapsed label `lblwmp`.
    QString elapsedText() const { return formatElapsed(m_spnDurWmp); }

    // Never moves the position, so it may stand above a reduced length until the next
    // tick. A negative length counts as 0.
    void setLength(int seconds);
    // Below 0 is ignored; above the length becomes the length. Then the change rule:
    // while nothing plays and nothing is paused the position cannot leave 0.
    void setPosition(int seconds);
    void setSpnDurWmp(int seconds);
    // Position, elapsed seconds and label back to 0 / "00:00".
    void resetToStart();

    bool clockRunning() const { return Timer1.isActive(); }
    void startClock() { Timer1.start(); }
    void stopClock() { Timer1.stop(); }

    // mm:ss, each at least two digits: 245 -> "04:05", 6000 -> "100:00".
    static QString formatElapsed(int seconds);

    // The progress clock; its tick is handled by the progress display.
    QTimer Timer1;

Q_SIGNALS:
    void changed();

private:
    PlayerState &m_state;
    int m_length = InitialLength;
    int m_position = 0;
    int m_spnDurWmp = 0;
};
