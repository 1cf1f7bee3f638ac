#include "parse_delimited.h"

void ParseDelimited(QStringList &list, const QString &value, const QString &delimiter)
{
    list.clear();
    if (delimiter.isEmpty()) {
        list << value;
        return;
    }
    // The value with one more delimiter at its end gives exactly one piece per delimiter.
    list = (value + delimiter).split(delimiter);
    list.removeLast();
}
