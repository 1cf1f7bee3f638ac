// The item and basket rows of the order panel, and the way back from an item row to the
// name and price the detail panel shows.
#include "log/failure.h"
#include "ordering/menu_markup.h"
#include "qt_print.h"
#include "table/order_basket.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The locale's thousands separator, restored after the test.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(MenuMarkup, PricesAreRoundedAndGroupedByThousands)
{
    struct Case
    {
        QVariant hargajual;
        QString indonesian;
        QString english;
    };
    const Case cases[] = {
        {QStringLiteral("15000.00"), "Rp. 15.000", "Rp. 15,000"}, // DECIMAL arrives as text
        {QStringLiteral("12500.60"), "Rp. 12.501", "Rp. 12,501"},
        {12500.5, "Rp. 12.501", "Rp. 12,501"},
        {12500.4, "Rp. 12.500", "Rp. 12,500"},
        {999, "Rp. 999", "Rp. 999"},
        {0, "Rp. 0", "Rp. 0"},
        {1234567.5, "Rp. 1.234.568", "Rp. 1,234,568"},
    };
    for (const Case &c : cases) {
        {
            const LocaleScope scope(QLocale(QLocale::Indonesian, QLocale::Indonesia));
            EXPECT_EQ(menumarkup::priceText(c.hargajual), c.indonesian)
                << c.hargajual.toString().toStdString();
        }
        const LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(menumarkup::priceText(c.hargajual), c.english) << c.hargajual.toString().toStdString();
    }
    // India groups by two above the thousands; the price pattern groups by three.
    const LocaleScope india(QLocale(QLocale::English, QLocale::India));
    EXPECT_EQ(menumarkup::priceText(1234567), "Rp. 1,234,567");
    EXPECT_THROW(menumarkup::priceText(QStringLiteral("gratis")), roomdeck::Failure);
}

TEST(MenuMarkup, RowTextsAreExact)
{
    const LocaleScope scope(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(menumarkup::itemRow("NASI GORENG", QStringLiteral("15000.00")),
              "<html>NASI GORENG<br><IND x=\"250\">Rp. 15.000</html>");
    EXPECT_EQ(menumarkup::basketRow({"41", 2, "LESS SUGAR", "ES TEH", 3}),
              "<html>2 x<IND x=\"30\"> ES TEH<br><IND x=\"30\"><i> LESS SUGAR</i></html>");
}

TEST(MenuMarkup, AnItemRowSplitsIntoNameAndPrice)
{
    struct Case
    {
        QString row;
        QString name;
        QString price;
    };
    const Case cases[] = {
        {"<html>NASI GORENG<br><IND x=\"250\">Rp. 15.000</html>", "NASI GORENG", "Rp. 15.000"},
        {"<html>NASI GORENG<BR><ind X=\"250\">Rp. 15.000</html>", "NASI GORENG", "Rp. 15.000"},
        // A "#" in the name stays in the name; the price is still the price.
        {"<html>PAKET #2<br><IND x=\"250\">Rp. 45.000</html>", "PAKET #2", "Rp. 45.000"},
        {"<html>A#B#C<br><IND x=\"250\">Rp. 1</html>", "A#B#C", "Rp. 1"},
        {"<html>NO PRICE</html>", "NO PRICE", ""},
    };
    for (const Case &c : cases) {
        const menumarkup::ItemParts parts = menumarkup::splitItemRow(c.row);
        EXPECT_EQ(parts.name, c.name) << c.row.toStdString();
        EXPECT_EQ(parts.price, c.price) << c.row.toStdString();
    }
}

} // namespace
