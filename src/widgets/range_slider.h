#pragma once

#include <QWidget>

// The song progress slider. Its minimum is always 0 and its maximum is the song length.
// A position below 0 is refused; one above the length becomes the length. Changing the
// length never moves the position, so the position may stand above a shortened length
// until the next setPosition(). The guest's finger jumps the thumb to where it presses
// and drags it; lifting the finger is reported separately so that a seek happens once.
class RangeSlider : public QWidget
{
    Q_OBJECT

public:
    explicit RangeSlider(QWidget *parent = nullptr);

    void setLength(int length); // a negative length counts as 0
    [[nodiscard]] int length() const { return m_length; }

    void setPosition(int position);
    [[nodiscard]] int position() const { return m_position; }

    [[nodiscard]] bool isSliderDown() const { return m_down; }

    // The position a press at this x would give, for the finger and for tests.
    [[nodiscard]] int positionAt(int x) const;

    [[nodiscard]] QSize sizeHint() const override { return {722, 34}; }

Q_SIGNALS:
    // Every change of the position, by the program or by the finger.
    void positionChanged(int position);
    // Changes made by the finger only.
    void sliderMoved(int position);
    void sliderReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QRectF trackRect() const;
    [[nodiscard]] qreal thumbRadius() const;
    void moveByFinger(int x);

    int m_length = 1000;
    int m_position = 0;
    bool m_down = false;
};
