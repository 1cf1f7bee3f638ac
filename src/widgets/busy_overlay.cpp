/*
 * Draws a translucent rounded panel with an animated picture above a caption. setPicture accepts a
 * file only once its first frame decodes. The movie runs only while the overlay is visible: show
 * starts it, hide pauses it. Each new frame repaints just the picture area, and without a picture
 * the caption takes the whole panel.
 */
#include "widgets/busy_overlay.h"

#include "widgets/touch_theme.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace {

// Margin around the picture, and the height of the caption band at the bottom.
constexpr int Padding = 16;
constexpr int CaptionHeight = 44;

} // namespace

BusyOverlay::BusyOverlay(QWidget *parent) : QWidget(parent)
{
    // Keeps the corners outside the rounded panel see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(TouchTheme::font(26, true));
    resize(sizeHint());
}

bool BusyOverlay::setPicture(const QString &path, QString *error)
{
    // Stores the reason only when the caller passed an error pointer, then repaints and returns
    // false.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        update();
        return false;
    };
    // The current movie is discarded before the new path is checked, so a failed call still
    // removes the old picture.
    delete m_movie;
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("picture not found: %1").arg(path));

    // The empty format lets QMovie detect the format from the file's contents; the movie is owned
    // by this widget.
    auto *movie = new QMovie(path, QByteArray(), this);
    // A file that merely starts like a picture passes isValid(); decoding the first frame
    // is the real test.
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentImage().isNull()) {
        const QString why = movie->lastErrorString();
        delete movie;
        return fail(QStringLiteral("picture not readable: %1 (%2)").arg(path, why));
    }
    m_movie = movie;
    // Only the picture area is repainted on each frame, never the caption.
    connect(movie, &QMovie::frameChanged, this, [this] { update(pictureRect()); });
    // A hidden overlay leaves the movie stopped until showEvent starts it.
    if (isVisible())
        movie->start();
    update();
    return true;
}

void BusyOverlay::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void BusyOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_movie)
        m_movie->start();
}

void BusyOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // No frames are decoded behind a hidden overlay.
    if (m_movie)
        m_movie->setPaused(true);
}

QRect BusyOverlay::pictureRect() const
{
    // Example: on a 400 x 300 overlay the picture area is 368 x 232 at (16, 16), ending at y 248,
    // where the 44-pixel caption band starts.
    return rect().adjusted(Padding, Padding, -Padding, -(Padding / 2 + CaptionHeight));
}

QRect BusyOverlay::captionRect() const
{
    // Without a picture the caption alone fills the panel.
    if (!m_movie)
        return rect();
    return {Padding, height() - Padding / 2 - CaptionHeight, width() - 2 * Padding, CaptionHeight};
}

void BusyOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    QPainterPath panel;
    // Inset by one pixel so the 1.5-pixel border is not clipped at the widget's edge.
    panel.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    QColor fill = TouchTheme::surface();
    // Alpha 235 of 255 lets a little of what is behind the panel show through.
    fill.setAlpha(235);
    painter.fillPath(panel, fill);
    painter.setPen(QPen(TouchTheme::border(), 1.5));
    painter.drawPath(panel);

    if (m_movie) {
        const QPixmap frame = m_movie->currentPixmap();
        if (!frame.isNull()) {
            const QRect area = pictureRect();
            // Small pictures keep their size; large ones shrink to the panel.
            QSize size = frame.size();
            // Example: a 600 x 400 frame in a 368 x 232 area scales to 348 x 232; a 100 x 100
            // frame stays as it is.
            if (size.width() > area.width() || size.height() > area.height())
                size.scale(area.size(), Qt::KeepAspectRatio);
            const QRect target(area.center().x() - size.width() / 2 + 1,
                               area.center().y() - size.height() / 2 + 1, size.width(), size.height());
            painter.drawPixmap(target, frame);
        }
    }

    painter.setFont(font());
    painter.setPen(Qt::white);
    // The caption is centred in its band, or in the whole panel when there is no picture.
    painter.drawText(captionRect(), Qt::AlignCenter, m_caption);
}
