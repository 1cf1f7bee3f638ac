/*
 * Builds call-text literals: "O'Brien" becomes 'O''Brien', and numbers are written in plain
 * decimal.
 */
#include "sql_text.h"

namespace sqltext {

QString quoted(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : value) {
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace sqltext
