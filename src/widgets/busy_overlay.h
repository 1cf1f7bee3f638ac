#pragma once

#include <QMovie>
#include <QPointer>
#include <QString>
#include <QWidget>

// The "Loading" overlay that covers the player window while it refuses input: a dark
// rounded panel with an animated picture and the caption underneath. The picture plays
// only while the overlay is visible.
class BusyOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit BusyOverlay(QWidget *parent = nullptr);

    // Loads the animation (a GIF or any format the image plugins play). On failure the
    // overlay keeps its caption and no picture, returns false and, when asked, says why.
    bool setPicture(const QString &path, QString *error = nullptr);
    [[nodiscard]] bool hasPicture() const { return m_movie != nullptr; }
    [[nodiscard]] QMovie *movie() const { return m_movie; }

    void setCaption(const QString &caption);
    [[nodiscard]] QString caption() const { return m_caption; }

    [[nodiscard]] QSize sizeHint() const override { return {344, 223}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] QRect pictureRect() const;
    [[nodiscard]] QRect captionRect() const;

    QPointer<QMovie> m_movie;
    QString m_caption = QStringLiteral("Loading");
};
