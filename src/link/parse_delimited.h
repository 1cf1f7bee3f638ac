#pragma once

#include <QString>
#include <QStringList>

// Replaces the list's contents with the pieces of `value` cut at every `delimiter`:
// "a#b" -> a, b; "a#b#" -> a, b, ""; "" -> ""; "#" -> "", "".
void ParseDelimited(QStringList &list, const QString &value, const QString &delimiter);
