#include "widgets/markup_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace MarkupPainter {

namespace {

constexpr int ColumnGap = 8;

bool startsColumn(const QList<MarkupRun> &runs, qsizetype i)
{
    return i == 0 || runs[i].line != runs[i - 1].line || runs[i].x != runs[i - 1].x;
}

// Right limit of the column that run i belongs to: the nearest later column on the same
// line that starts further right, else the content's right edge.
int columnLimit(const QList<MarkupRun> &runs, qsizetype i, const QRect &content)
{
    int limit = content.right() + 1;
    for (qsizetype j = i + 1; j < runs.size() && runs[j].line == runs[i].line; ++j) {
        if (startsColumn(runs, j) && runs[j].x > runs[i].x)
            limit = qMin(limit, content.left() + runs[j].x - ColumnGap);
    }
    return limit;
}

} // namespace

void paint(QPainter &painter, const QRect &content, const QList<MarkupRun> &runs, const QFont &font,
           const QColor &colour)
{
    if (runs.isEmpty())
        return;
    QFont italicFont = font;
    italicFont.setItalic(true);
    const QFontMetrics plainMetrics(font);
    const QFontMetrics italicMetrics(italicFont);

    const int lineHeight = plainMetrics.height();
    const int blockHeight = lineHeight * Markup::lineCount(runs);
    const int top = content.top() + (content.height() - blockHeight) / 2;

    painter.save();
    painter.setClipRect(content);
    painter.setPen(colour);

    // A column too narrow to show a cut word (a quantity before its name, say) is drawn
    // whole and pushes the next column on; a wider one is cut at the next column.
    const int minCutWidth = 4 * plainMetrics.height();
    const int pushGap = plainMetrics.horizontalAdvance(u' ');
    int cursor = 0;
    int limit = 0;
    int lineEnd = 0;
    bool columnFull = false;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const MarkupRun &run = runs[i];
        if (startsColumn(runs, i)) {
            const bool sameLine = i > 0 && runs[i - 1].line == run.line;
            cursor = content.left() + run.x;
            if (sameLine && lineEnd + pushGap > cursor)
                cursor = lineEnd + pushGap;
            limit = columnLimit(runs, i, content);
            if (limit - cursor < minCutWidth)
                limit = content.right() + 1;
            columnFull = false;
        }
        if (columnFull)
            continue;
        const QFontMetrics &fm = run.italic ? italicMetrics : plainMetrics;
        const int room = limit - cursor;
        QString shown = run.text;
        int width = fm.horizontalAdvance(shown);
        if (width > room) {
            shown = fm.elidedText(run.text, Qt::ElideRight, qMax(0, room));
            width = fm.horizontalAdvance(shown);
            columnFull = true;
        }
        if (shown.isEmpty())
            continue;
        painter.setFont(run.italic ? italicFont : font);
        const int baseline = top + run.line * lineHeight + plainMetrics.ascent();
        painter.drawText(cursor, baseline, shown);
        cursor += width;
        lineEnd = cursor;
    }
    painter.restore();
}

} // namespace MarkupPainter
