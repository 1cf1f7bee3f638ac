/*
 * Builds the markup rows that the order panel's lists show, and reads an item row back into its
 * name and price. itemRow and basketRow wrap their text in the same <html> pair. itemRow joins
 * name and price with PriceMarker, and splitItemRow swaps that marker for "#" to cut the row apart
 * again. Both directions must therefore use the same marker and wrapper.
 */
#include "menu_markup.h"

#include "link/parse_delimited.h"
#include "log/failure.h"
#include "table/order_basket.h"

#include <QLocale>
#include <QtMath>

namespace menumarkup {

namespace {

const QString PriceMarker = QStringLiteral("<br><IND x=\"250\">");
const QString Open = QStringLiteral("<html>");
const QString Close = QStringLiteral("</html>");

// Groups of three digits whatever the locale's own grouping rule, as "#,0" does.
QString grouped(qint64 value)
{
    // Only the magnitude is grouped; the minus sign goes back in front at the end.
    const QString digits = QString::number(value < 0 ? -value : value);
    const QString separator = QLocale().groupSeparator();
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose count of digits to its right is a multiple of
        // three. For "1234567" (size 7) that is at i = 1 and i = 4, giving "1,234,567" where the
        // separator is a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

} // namespace

QString priceText(const QVariant &hargajual)
{
    bool ok = false;
    const double price = hargajual.toDouble(&ok);
    if (!ok)
        throw roomdeck::Failure(QStringLiteral("'%1' is not a valid price").arg(hargajual.toString()));
    // The price is rounded to a whole number before grouping, so 15000.6 prints as "Rp. 15,001".
    return QStringLiteral("Rp. ") + grouped(qRound64(price));
}

QString itemRow(const QString &menu, const QVariant &hargajual)
{
    return Open + menu + PriceMarker + priceText(hargajual) + Close;
}

QString basketRow(const BasketLine &line)
{
    return Open + QString::number(line.qty) + QStringLiteral(" x<IND x=\"30\"> ") + line.menu +
           QStringLiteral("<br><IND x=\"30\"><i> ") + line.catatan + QStringLiteral("</i>") + Close;
}

ItemParts splitItemRow(const QString &rowText)
{
    QString text = rowText;
    if (text.startsWith(Open))
        text.remove(0, Open.size());
    if (text.endsWith(Close))
        text.chop(Close.size());
    // The marker is matched case-insensitively, so the markup's letter case does not stop the
    // split.
    text.replace(PriceMarker, QStringLiteral("#"), Qt::CaseInsensitive);

    QStringList parts;
    ParseDelimited(parts, text, QStringLiteral("#"));
    // The price is the last piece: a "#" inside the item's name stays in the name.
    if (parts.size() < 2)
        return {parts.value(0), QString()};
    const QString price = parts.takeLast();
    return {parts.join(QLatin1Char('#')), price};
}

} // namespace menumarkup
