#pragma once

#include <QWidget>

// The tablet's battery charge at the top right of the window (`Progbattery`): the body
// of a small battery whose fill follows the position within the range, with the
// percentage on it. Until the first reading it shows an empty outline with a dash.
class BatteryGauge : public QWidget
{
    Q_OBJECT

public:
    explicit BatteryGauge(QWidget *parent = nullptr);

    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setPosition(int position);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    bool hasReading() const { return m_hasReading; }

    QSize sizeHint() const override { return {49, 21}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    bool m_hasReading = false;
};
