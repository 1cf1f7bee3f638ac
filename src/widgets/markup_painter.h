#pragma once

#include "widgets/markup_parser.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

// Draws the runs of one list item into its content rectangle: lines centred as a block,
// each column starting at its x (or after the column before it, which it never overlaps),
// text that would run into the next column or past the right edge cut with an ellipsis.
namespace MarkupPainter {

void paint(QPainter &painter, const QRect &content, const QList<MarkupRun> &runs, const QFont &font,
           const QColor &colour);

} // namespace MarkupPainter
