#pragma once

// The small markup of list items: "<html>", "</html>", "<IND x="N">" (a column N pixels from
// the item's left edge), "<br>" (a new line inside the item), "<i>" and "</i>" (italic).
// Parsing is kept apart from painting so that what an item says can be checked without
// drawing it.
#include <QList>
#include <QString>
#include <QStringView>

struct MarkupRun
{
    QString text;
    int x = 0;    // start of the run's column, in pixels from the item's left edge
    int line = 0; // line inside the item, 0 first
    bool italic = false;

    bool operator==(const MarkupRun &) const = default;
};

namespace Markup {

// Runs in reading order. Runs that share line and x follow one another within one column.
// Unknown or unterminated tags stay in the text as typed; an "<IND>" whose x is not a
// non-negative number puts its column at 0.
QList<MarkupRun> parse(QStringView markup);

// Number of lines the runs occupy (at least 1).
int lineCount(const QList<MarkupRun> &runs);

// The text without markup, for logs and tests: columns joined by a tab, lines by a newline.
QString plainText(const QList<MarkupRun> &runs);
QString plainText(QStringView markup);

} // namespace Markup
