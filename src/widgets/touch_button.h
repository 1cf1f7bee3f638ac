#pragma once

#include "widgets/smooth_painter.h"

#include <QPushButton>

// A rounded, gradient push button for fingers: START, "Add Order", "Cancel", the keys of
// the keypad and the keyboard. It never takes the keyboard focus, so pressing it leaves
// the text field the guest is typing into focused.
class TouchButton : public QPushButton
{
    Q_OBJECT

public:
    using Tone = SmoothPainter::Tone;

    explicit TouchButton(const QString &caption = {}, QWidget *parent = nullptr);

    void setTone(Tone tone);
    [[nodiscard]] Tone tone() const { return m_tone; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone = Tone::Neutral;
};
