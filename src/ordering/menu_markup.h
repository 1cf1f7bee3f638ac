#pragma once

#include <QString>
#include <QVariant>

struct BasketLine;

// The list markup of the order panel's item and basket rows, and the way back from an
// item row to the name and price it shows.
namespace menumarkup {

// "Rp. " + the price rounded to a whole number, thousands grouped with the locale's
// separator. Throws roomdeck::Failure when the value is not a number.
QString priceText(const QVariant &hargajual);

// "<html>" + menu + "<br><IND x="250">" + price text + "</html>"
QString itemRow(const QString &menu, const QVariant &hargajual);

// "<html>" + qty + " x<IND x="30"> " + menu + "<br><IND x="30"><i> " + catatan + "</i></html>"
QString basketRow(const BasketLine &line);

struct ItemParts
{
    QString name;
    QString price;
};

// The name and price text of an item row.
ItemParts splitItemRow(const QString &rowText);

} // namespace menumarkup
