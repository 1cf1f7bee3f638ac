#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QString>
#include <QVector>
#include <QWidget>

// A picture with hot spots (`hotstart`): each hot spot is a polygon that lights up
// while the pointer is over it and glows brighter while it is pressed. Hot spots only
// change their look; they trigger nothing. Without a picture a plain dark gradient is
// drawn instead.
class HotSpotPicture : public QWidget
{
    Q_OBJECT

public:
    explicit HotSpotPicture(QWidget *parent = nullptr);

    // False when the file is missing or not a picture; the gradient stays then.
    bool setPicture(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }

    // `name` may be empty for an unnamed mark.
    void addHotSpot(const QString &name, const QPolygon &shape);
    int hotSpotCount() const { return m_spots.size(); }
    QString hotSpotName(int index) const { return m_spots.at(index).name; }
    QRect hotSpotBounds(int index) const { return m_spots.at(index).shape.boundingRect(); }

    // Index of the hot spot under the pointer or pressed, or -1.
    int hoveredSpot() const { return m_hovered; }
    int pressedSpot() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct HotSpot
    {
        QString name;
        QPolygon shape;
    };

    int spotAt(const QPoint &point) const;
    void setHovered(int index);
    void setPressed(int index);

    QPixmap m_picture;
    QVector<HotSpot> m_spots;
    int m_hovered = -1;
    int m_pressed = -1;
};
