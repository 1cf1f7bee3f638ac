/*
 * Implements a touch list that draws each item's parsed markup runs in fixed-height rows inside a
 * scroll area whose vertical scroll bar holds the scroll offset but is never shown. Press, move
 * and release form one gesture kept in m_press. Small movement stays a tap that selects a row or
 * hits its image button. Larger movement drags the scroll value and feeds KineticScroll, and the
 * release may start a 16 ms timer that calls glideStep until the glide ends. While an update
 * bracket is open, layout and repaint requests are skipped, and the outermost endUpdate runs
 * layoutChanged once.
 */
#include "widgets/markup_list_widget.h"

#include "widgets/markup_painter.h"
#include "widgets/touch_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr int TextMargin = 14;
constexpr int DragThreshold = 12; // px a finger may wobble and still tap
constexpr int GlideStepMs = 16;

} // namespace

MarkupListWidget::MarkupListWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fingers scroll the list; a slim indicator is drawn instead of a scroll bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setFont(TouchTheme::font(18));

    QPalette pal = palette();
    pal.setColor(QPalette::Base, TouchTheme::surface());
    pal.setColor(QPalette::AlternateBase, TouchTheme::surfaceRaised());
    pal.setColor(QPalette::Text, TouchTheme::text());
    pal.setColor(QPalette::Highlight, TouchTheme::accent());
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Mid, TouchTheme::border());
    setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    m_glideTimer.setInterval(GlideStepMs);
    // The timer stops itself as soon as glideStep reports false, so it runs only while a glide
    // lasts.
    connect(&m_glideTimer, &QTimer::timeout, this, [this] {
        if (!glideStep())
            m_glideTimer.stop();
    });
}

int MarkupListWidget::addItem(const QString &markup, int tag, const QString &hint, const QString &caption)
{
    // The markup is parsed once here; painting uses the stored runs, while text() returns the
    // markup as given.
    m_items.push_back({markup, Markup::parse(markup), tag, hint, caption});
    // Inside a batch this returns at once, and the outermost endUpdate does the layout instead.
    layoutChanged();
    return count() - 1;
}

void MarkupListWidget::clear()
{
    m_items.clear();
    // Any glide and any press in progress are dropped, so a release after clearing cannot tap an
    // index that no longer exists.
    m_kinetic.stop();
    m_glideTimer.stop();
    m_press = {};
    verticalScrollBar()->setValue(0);
    setCurrentIndex(-1);
    layoutChanged();
}

const MarkupListWidget::Item *MarkupListWidget::itemAt(int index) const
{
    // Every accessor relies on this bounds check for its empty or zero result.
    return index >= 0 && index < count() ? &m_items[size_t(index)] : nullptr;
}

QString MarkupListWidget::text(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->markup : QString();
}

QString MarkupListWidget::plainText(int index) const
{
    const Item *item = itemAt(index);
    return item ? Markup::plainText(item->runs) : QString();
}

int MarkupListWidget::tag(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->tag : 0;
}

QString MarkupListWidget::hint(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->hint : QString();
}

QString MarkupListWidget::caption(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->caption : QString();
}

void MarkupListWidget::setCurrentIndex(int index)
{
    // -1 always passes as "no selection"; any other out-of-range index returns without a signal.
    if (index != -1 && !itemAt(index))
        return;
    // Choosing the current index again does not scroll, repaint or emit.
    if (index == m_current)
        return;
    m_current = index;
    if (index >= 0)
        scrollToItem(index);
    requestRepaint();
    Q_EMIT currentIndexChanged(index);
}

void MarkupListWidget::beginUpdate()
{
    ++m_updateDepth;
}

void MarkupListWidget::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the depth never goes negative.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        layoutChanged();
}

void MarkupListWidget::setRowHeight(int pixels)
{
    // The floor of 8 px keeps the row height positive, because indexAt and paintEvent divide by
    // it.
    m_rowHeight = qMax(8, pixels);
    layoutChanged();
}

void MarkupListWidget::setImageButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    requestRepaint();
}

void MarkupListWidget::setImageButtonWidth(int pixels)
{
    m_buttonWidth = qMax(0, pixels);
    requestRepaint();
}

void MarkupListWidget::setImageButtonPixmap(const QPixmap &pixmap)
{
    m_buttonPixmap = pixmap;
    requestRepaint();
}

void MarkupListWidget::setImageButtonGlyph(const QString &glyph)
{
    m_buttonGlyph = glyph;
    requestRepaint();
}

QSize MarkupListWidget::viewSize() const
{
    // The viewport's own geometry lags until the list is first shown; without scroll bars
    // or margins it is always this.
    return maximumViewportSize();
}

int MarkupListWidget::buttonWidth() const
{
    // With width 0 the button is square: for rows 56 px high it is 56 px wide.
    return m_buttonWidth > 0 ? m_buttonWidth : m_rowHeight;
}

QRect MarkupListWidget::itemRect(int index) const
{
    if (!itemAt(index))
        return {};
    // Rows stack from content y 0 and shift up by the scroll value; row 3 at 56 px with scroll 100
    // has its top at 68.
    return {0, index * m_rowHeight - verticalScrollBar()->value(), viewSize().width(), m_rowHeight};
}

QRect MarkupListWidget::imageButtonRect(int index) const
{
    const QRect row = itemRect(index);
    if (!m_buttonVisible || row.isNull())
        return {};
    const int width = qMin(buttonWidth(), row.width());
    // The button is right-aligned, because right() + 1 is the row's outer edge: a 400 px row with
    // a 56 px button puts it at x 344.
    return {row.right() + 1 - width, row.top(), width, row.height()};
}

int MarkupListWidget::indexAt(const QPoint &viewportPos) const
{
    // A point outside the viewport gives -1, even where rows continue beyond it.
    if (!QRect(QPoint(0, 0), viewSize()).contains(viewportPos))
        return -1;
    // Content y divided by row height: y 30 with scroll 100 and 56 px rows gives 130 / 56 = row 2.
    const int index = (viewportPos.y() + verticalScrollBar()->value()) / m_rowHeight;
    return itemAt(index) ? index : -1;
}

void MarkupListWidget::scrollToItem(int index)
{
    // Inside a batch the scroll range is stale, so no scrolling happens, and endUpdate does not
    // scroll to the selection afterwards.
    if (!itemAt(index) || isUpdating())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = index * m_rowHeight;
    const int bottom = top + m_rowHeight;
    // The scroll moves only as far as needed: a row above the view goes to its top edge, a row
    // below goes to its bottom edge, and a visible row leaves the scroll alone.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewSize().height())
        bar->setValue(bottom - viewSize().height());
}

void MarkupListWidget::layoutChanged()
{
    if (isUpdating())
        return;
    // The range is content height minus view height: 10 rows of 56 px in a 300 px view give a
    // maximum of 260. Shorter content gives 0, and the scroll bar clamps its value into the new
    // range.
    const int contentHeight = count() * m_rowHeight;
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, qMax(0, contentHeight - viewSize().height()));
    bar->setPageStep(viewSize().height());
    bar->setSingleStep(m_rowHeight);
    // A selection beyond the new count is dropped.
    if (m_current >= count())
        setCurrentIndex(-1);
    requestRepaint();
    // countChanged fires only when the count differs from the last one reported, so a batch emits
    // once and a resize emits nothing.
    if (m_reportedCount != count()) {
        m_reportedCount = count();
        Q_EMIT countChanged(m_reportedCount);
    }
}

void MarkupListWidget::requestRepaint()
{
    if (!isUpdating())
        viewport()->update();
}

bool MarkupListWidget::glideStep()
{
    // A positive distance means the finger moved down, so the scroll value shrinks, matching the
    // drag in mouseMoveEvent.
    const qreal distance = m_kinetic.step(GlideStepMs);
    if (distance == 0)
        return false;
    QScrollBar *bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before - qRound(distance));
    // Running into either end stops the glide instead of pressing against it.
    if (bar->value() == before && (bar->value() == bar->minimum() || bar->value() == bar->maximum())) {
        m_kinetic.stop();
        return false;
    }
    return m_kinetic.isGliding();
}

// Painting reads the scroll value directly, so any change of it only needs a repaint of the
// viewport.
void MarkupListWidget::scrollContentsBy(int, int)
{
    requestRepaint();
}

void MarkupListWidget::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so that maximumViewportSize reflects the new size before the range
    // and page step are recomputed.
    QAbstractScrollArea::resizeEvent(event);
    layoutChanged();
}

void MarkupListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // This is read before press(), which zeroes the velocity; a press that stops a glide is not a
    // tap.
    const bool caughtGlide = m_kinetic.isGliding();
    m_glideTimer.stop();
    m_kinetic.press(pos.y(), qint64(event->timestamp()));
    m_press = {};
    m_press.active = true;
    m_press.catchOnly = caughtGlide;
    m_press.index = indexAt(pos);
    // Whether the press hit the button is settled here; the release must also land on the button
    // to count.
    m_press.onButton = m_press.index >= 0 && imageButtonRect(m_press.index).contains(pos);
    m_press.anchorY = pos.y();
    m_press.anchorScroll = verticalScrollBar()->value();
    requestRepaint();
}

void MarkupListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_press.active)
        return;
    const QPoint pos = event->position().toPoint();
    m_kinetic.move(pos.y(), qint64(event->timestamp()));
    if (!m_press.dragging) {
        // Within 12 px the press stays a tap and the content does not move.
        if (qAbs(pos.y() - m_press.anchorY) <= DragThreshold)
            return;
        // From here on the finger scrolls; the anchor moves so the content does not jump.
        m_press.dragging = true;
        // Re-anchoring where the threshold was crossed keeps the first 12 px of movement from
        // becoming a jump.
        m_press.anchorY = pos.y();
        m_press.anchorScroll = verticalScrollBar()->value();
        requestRepaint();
    }
    // The content follows the finger: moving it down 20 px lowers the scroll value by 20, clamped
    // by the scroll bar.
    verticalScrollBar()->setValue(m_press.anchorScroll - (pos.y() - m_press.anchorY));
}

void MarkupListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_press.active)
        return;
    // The press is copied and reset before any signal, so handlers see no press in progress.
    const Press press = m_press;
    m_press = {};
    requestRepaint();
    if (press.dragging) {
        // Only a drag can start a glide, and the timer starts only if the release left a speed.
        m_kinetic.release(qint64(event->timestamp()));
        if (m_kinetic.isGliding())
            m_glideTimer.start();
        return;
    }
    m_kinetic.stop();
    const QPoint pos = event->position().toPoint();
    // A tap counts only if it did not stop a glide and it is released on the row it pressed.
    if (press.catchOnly || press.index < 0 || indexAt(pos) != press.index)
        return;
    if (press.onButton) {
        // A press on the button that is released off it does nothing, and it does not select the
        // row either.
        if (imageButtonRect(press.index).contains(pos))
            Q_EMIT imageButtonClicked(press.index);
        return;
    }
    // The selection is set first so itemClicked handlers see it; currentIndexChanged fires only on
    // a change, while itemClicked fires on every tap.
    setCurrentIndex(press.index);
    Q_EMIT itemClicked(press.index);
}

void MarkupListWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (m_rowHeight <= 0)
        return;
    // These are the rows that touch the dirty rectangle: top 0 and bottom 299 with scroll 100 and
    // 56 px rows give rows 1 to 7, capped at the last item.
    const int first = qMax(0, (event->rect().top() + verticalScrollBar()->value()) / m_rowHeight);
    const int last = qMin(count() - 1, (event->rect().bottom() + verticalScrollBar()->value()) / m_rowHeight);
    for (int i = first; i <= last; ++i)
        paintRow(painter, i);
    paintScrollIndicator(painter);
}

void MarkupListWidget::paintRow(QPainter &painter, int index)
{
    const QRect row = itemRect(index);
    const bool selected = index == m_current;
    // The pressed highlight shows only until the finger starts dragging.
    const bool pressed = m_press.active && !m_press.dragging && m_press.index == index;

    if (index % 2 == 1)
        painter.fillRect(row, palette().color(QPalette::AlternateBase));
    if (selected || (pressed && !m_press.onButton)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Highlight);
        // The selected row is filled more strongly than a pressed one and also gets a solid accent
        // bar at its left.
        fill.setAlpha(selected ? 90 : 45);
        QPainterPath path;
        path.addRoundedRect(QRectF(row).adjusted(3, 2, -3, -2), 8, 8);
        painter.fillPath(path, fill);
        if (selected)
            painter.fillRect(QRect(row.left() + 3, row.top() + 8, 4, row.height() - 16),
                             palette().color(QPalette::Highlight));
        painter.restore();
    }
    painter.fillRect(QRect(row.left() + 8, row.bottom(), row.width() - 16, 1),
                     palette().color(QPalette::Mid));

    QRect content = row.adjusted(TextMargin, 0, -8, 0);
    if (m_buttonVisible) {
        const QRect button = imageButtonRect(index);
        // The text stops 8 px left of the button so it never runs under it.
        content.setRight(button.left() - 8);
        paintImageButton(painter, button, pressed && m_press.onButton);
    }
    const QColor colour = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
    MarkupPainter::paint(painter, content, m_items[size_t(index)].runs, font(), colour);
}

void MarkupListWidget::paintImageButton(QPainter &painter, const QRect &rect, bool pressed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The button face is a centred square 10 px smaller than the button's shorter side: 46 px in a
    // 56 × 56 button.
    const int side = qMin(rect.width(), rect.height()) - 10;
    const QRectF face(rect.center().x() - side / 2.0 + 0.5, rect.center().y() - side / 2.0 + 0.5, side, side);
    const QColor accent = palette().color(QPalette::Highlight);

    // A pixmap takes precedence over the glyph, and pressing only dims it.
    if (!m_buttonPixmap.isNull()) {
        const QPixmap scaled =
            m_buttonPixmap.scaled(face.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPointF at = face.center() - QPointF(scaled.width() / 2.0, scaled.height() / 2.0);
        painter.setOpacity(pressed ? 0.6 : 1.0);
        painter.drawPixmap(at, scaled);
        painter.restore();
        return;
    }

    painter.setBrush(pressed ? accent : QColor(accent.red(), accent.green(), accent.blue(), 40));
    painter.setPen(QPen(accent, 2));
    painter.drawEllipse(face);

    const QColor ink = pressed ? Qt::white : accent.lighter(120);
    const qreal arm = side * 0.26;
    const QPointF c = face.center();
    // "+" and the triangle are drawn as shapes; any other glyph is drawn as bold text at half the
    // face size.
    if (m_buttonGlyph == QLatin1String("+")) {
        painter.setPen(QPen(ink, qMax(2.5, side / 11.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
    } else if (m_buttonGlyph == QStringLiteral("\u25B6")) {
        QPainterPath triangle;
        triangle.moveTo(c.x() - arm * 0.7, c.y() - arm);
        triangle.lineTo(c.x() + arm, c.y());
        triangle.lineTo(c.x() - arm * 0.7, c.y() + arm);
        triangle.closeSubpath();
        painter.fillPath(triangle, ink);
    } else {
        QFont glyphFont = font();
        glyphFont.setBold(true);
        glyphFont.setPixelSize(qMax(8, int(side * 0.5)));
        painter.setFont(glyphFont);
        painter.setPen(ink);
        painter.drawText(face, Qt::AlignCenter, m_buttonGlyph);
    }
    painter.restore();
}

void MarkupListWidget::paintScrollIndicator(QPainter &painter)
{
    const QScrollBar *bar = verticalScrollBar();
    const int contentHeight = count() * m_rowHeight;
    const int view = viewport()->height();
    // When all rows fit in the view, no indicator is drawn.
    if (contentHeight <= view || bar->maximum() <= 0)
        return;
    // The length is proportional to view over content, at least 24 px. A 300 px view over 560 px
    // gives 160 px; at scroll 130 of 260 its top is (300 - 160) × 130 / 260 = 70.
    const int length = qMax(24, view * view / contentHeight);
    const int top = (view - length) * bar->value() / bar->maximum();
    QColor colour = TouchTheme::text();
    // The indicator is brighter while a drag or glide is under way.
    colour.setAlpha(m_press.dragging || m_kinetic.isGliding() ? 150 : 70);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(viewport()->width() - 5, top + 2, 3, length - 4), 1.5, 1.5);
    painter.restore();
}
