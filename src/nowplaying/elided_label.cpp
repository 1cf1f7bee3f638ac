/*
 * Paints one line of text in the palette's WindowText colour, cut with an ellipsis at the right
 * edge of the contents rectangle, and lets mouse events pass through to what lies below. The
 * setters store their state, and paintEvent draws from it.
 */
#include "elided_label.h"

#include <QPainter>

ElidedLabel::ElidedLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ElidedLabel::setText(const QString &text)
{
    // Unchanged text asks for no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void ElidedLabel::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QString ElidedLabel::shownText() const
{
    // The ellipsis is worked out again at each call, so a resized label shows more or less of the
    // text.
    return fontMetrics().elidedText(m_text, Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(m_alignment) | Qt::TextSingleLine, shownText());
}
