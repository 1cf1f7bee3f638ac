#pragma once

#include <QString>

// Pieces of the database call texts: every value is written into the text itself
// (the servers are reached through call texts, never bound parameters).
namespace sqltext {

// A text value as an SQL string literal: wrapped in single quotes, each inner single
// quote doubled, nothing else escaped. Complete only on sessions running with
// NO_BACKSLASH_ESCAPES, which every connection of the tablet sets when it opens.
QString quoted(const QString &value);

// A number in decimal, without quotes.
QString number(qint64 value);

} // namespace sqltext
