#pragma once

#include "widgets/kinetic_scroll.h"
#include "widgets/markup_parser.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QTimer>
#include <vector>

// A touch list whose items are written in the list markup (see markup_parser.h). Each item
// keeps its markup, an integer tag, a hint and a caption. Rows are large; a drag scrolls
// and glides on; a tap selects the row and reports it; the optional image button at the
// right of each row reports its own taps. Filling many rows inside beginUpdate() and
// endUpdate() lays the list out and draws it once, at the end.
class MarkupListWidget : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit MarkupListWidget(QWidget *parent = nullptr);

    // Returns the new item's index.
    int addItem(const QString &markup, int tag = 0, const QString &hint = {}, const QString &caption = {});
    void clear();
    [[nodiscard]] int count() const { return int(m_items.size()); }

    // Item accessors; an index outside the list gives an empty text or 0.
    [[nodiscard]] QString text(int index) const;
    [[nodiscard]] QString plainText(int index) const;
    [[nodiscard]] int tag(int index) const;
    [[nodiscard]] QString hint(int index) const;
    [[nodiscard]] QString caption(int index) const;

    [[nodiscard]] int currentIndex() const { return m_current; }
    // -1 clears the selection; any other index outside the list is ignored.
    void setCurrentIndex(int index);

    // Brackets may nest; the outermost endUpdate() does the one layout pass and repaint.
    void beginUpdate();
    void endUpdate();
    [[nodiscard]] bool isUpdating() const { return m_updateDepth > 0; }

    // The bracket as a scope, so that a fill that throws half-way still ends it.
    class Batch
    {
    public:
        explicit Batch(MarkupListWidget &list) : m_list(list) { m_list.beginUpdate(); }
        ~Batch() { m_list.endUpdate(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        MarkupListWidget &m_list;
    };

    void setRowHeight(int pixels);
    [[nodiscard]] int rowHeight() const { return m_rowHeight; }

    void setImageButtonVisible(bool visible);
    [[nodiscard]] bool isImageButtonVisible() const { return m_buttonVisible; }
    void setImageButtonWidth(int pixels); // 0: as wide as a row is high
    void setImageButtonPixmap(const QPixmap &pixmap);
    void setImageButtonGlyph(const QString &glyph); // "+" and "▶" are drawn, others as text

    // Geometry in viewport coordinates, also for tests that tap at a row or its button.
    [[nodiscard]] QRect itemRect(int index) const;
    [[nodiscard]] QRect imageButtonRect(int index) const; // empty while the buttons are hidden
    [[nodiscard]] int indexAt(const QPoint &viewportPos) const;
    void scrollToItem(int index);

    // One 16 ms step of the glide after a flick; the glide timer calls it. False when the
    // glide is over.
    bool glideStep();
    [[nodiscard]] bool isGliding() const { return m_kinetic.isGliding(); }

Q_SIGNALS:
    void itemClicked(int index);
    void imageButtonClicked(int index);
    void currentIndexChanged(int index);
    // Emitted by the layout pass, so once per batch update.
    void countChanged(int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Item
    {
        QString markup;
        QList<MarkupRun> runs;
        int tag = 0;
        QString hint;
        QString caption;
    };

    struct Press
    {
        bool active = false;
        bool dragging = false;
        bool catchOnly = false; // the finger stopped a glide; this press is no tap
        int index = -1;
        bool onButton = false;
        int anchorY = 0;
        int anchorScroll = 0;
    };

    [[nodiscard]] const Item *itemAt(int index) const;
    [[nodiscard]] QSize viewSize() const;
    [[nodiscard]] int buttonWidth() const;
    void layoutChanged();
    void requestRepaint();
    void paintRow(QPainter &painter, int index);
    void paintImageButton(QPainter &painter, const QRect &rect, bool pressed);
    void paintScrollIndicator(QPainter &painter);

    std::vector<Item> m_items;
    int m_current = -1;
    int m_updateDepth = 0;
    int m_reportedCount = 0;
    int m_rowHeight = 56;
    bool m_buttonVisible = false;
    int m_buttonWidth = 0;
    QPixmap m_buttonPixmap;
    QString m_buttonGlyph = QStringLiteral("+");

    Press m_press;
    KineticScroll m_kinetic;
    QTimer m_glideTimer;
};
