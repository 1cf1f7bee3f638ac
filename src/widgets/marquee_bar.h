#pragma once

#include <QTimer>
#include <QWidget>

// The endlessly running bar of the loading window: a white strip across which a group of
// red marks keeps travelling from left to right. It shows that the program is alive, not
// how far it has got.
class MarqueeBar : public QWidget
{
    Q_OBJECT

public:
    explicit MarqueeBar(QWidget *parent = nullptr);

    void start();
    void stop();
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }

    // Moves the marks one frame on; the timer calls it, tests call it directly.
    void step();
    // Left edge of the group of marks, relative to the bar's left edge. The group enters
    // from beyond the left edge and leaves past the right one, then comes round again.
    [[nodiscard]] int offset() const { return m_offset; }
    [[nodiscard]] int groupWidth() const;

    [[nodiscard]] QSize sizeHint() const override { return {400, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_offset = 0;
};
