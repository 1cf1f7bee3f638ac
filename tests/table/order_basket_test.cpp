// The basket's record table: field order and widths, line numbers that stay unique, and
// edits that touch only quantity and note.
#include "table/order_basket.h"

#include <gtest/gtest.h>

namespace {

// Each line as "number:menu" in lines() order, so one comparison checks both numbering and which
// lines survive.
QStringList numbers(const OrderBasket &basket)
{
    QStringList out;
    for (const BasketLine &line : basket.lines())
        out << QString::number(line.number) + QLatin1Char(':') + line.menu;
    return out;
}

TEST(MemTable, KeepsTheFieldOrderAndRefusesUseWhileClosed)
{
    OrderBasket basket;
    QStringList names;
    for (const MemTable::Field &field : basket.table().fields())
        names << field.name + QLatin1Char('/') + QString::number(field.width);
    // The integer fields qty and number show width 0; text fields carry their character limit.
    EXPECT_EQ(names, (QStringList{"idmenu/20", "qty/0", "catatan/50", "menu/50", "number/0"}));

    // Before openEmpty() both counting and adding throw MemTable::Error.
    EXPECT_THROW(basket.count(), MemTable::Error);
    EXPECT_THROW(basket.add("41", 1, "", "NASI GORENG"), MemTable::Error);
    basket.openEmpty();
    EXPECT_EQ(basket.count(), 0);
}

TEST(MemTable, CutsTextToTheFieldWidthAndRefusesNonNumbers)
{
    // Field 0 holds text up to 50 characters, field 1 a 32-bit integer; the one appended row is
    // the only row, so row 1 below does not exist.
    MemTable table({{"note", MemTable::FieldType::Text, 50}, {"qty", MemTable::FieldType::Int32}});
    table.open();
    const int row = table.append();
    struct Case
    {
        QString stored;
        QString kept;
    };
    const QString fifty = QString(50, QLatin1Char('A'));
    // One character of two UTF-16 units: a cut counting units would stop after its first half.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the basic plane
    const Case cases[] = {
        {fifty, fifty},
        {fifty + QStringLiteral("XYZ"), fifty},
        {QStringLiteral("LESS SUGAR"), QStringLiteral("LESS SUGAR")},
        // 49 letters and a character of two UTF-16 units: 50 characters, kept whole.
        {QString(49, QLatin1Char('B')) + smile + QStringLiteral("C"), QString(49, QLatin1Char('B')) + smile},
    };
    for (const Case &c : cases) {
        table.setValue(row, 0, c.stored);
        EXPECT_EQ(table.value(row, 0).toString(), c.kept) << c.stored.toStdString();
    }

    // A numeric string becomes the integer; non-numeric text and 2^40, beyond 32 bits, throw
    // rather than being cut.
    table.setValue(row, 1, QStringLiteral("12"));
    EXPECT_EQ(table.value(row, 1).toInt(), 12);
    EXPECT_THROW(table.setValue(row, 1, QStringLiteral("twelve")), MemTable::Error);
    EXPECT_THROW(table.setValue(row, 1, qint64(1) << 40), MemTable::Error);
    EXPECT_THROW(table.value(1, 0), MemTable::Error);
    EXPECT_THROW(table.fieldIndex("nope"), MemTable::Error);
}

TEST(OrderBasket, LineNumbersStayUniqueAfterADeletion)
{
    OrderBasket basket;
    basket.openEmpty();
    // Numbering starts at 1 and each add returns one more than the highest number in use.
    EXPECT_EQ(basket.add("41", 1, "", "NASI GORENG"), 1);
    EXPECT_EQ(basket.add("51", 2, "", "ES TEH"), 2);
    EXPECT_EQ(basket.add("41", 1, "", "NASI GORENG"), 3) << "the same item twice gives two lines";
    ASSERT_TRUE(basket.remove(2));
    // Records before + 1 would give 3 again, a number line 3 still has.
    EXPECT_EQ(basket.add("60", 1, "", "KENTANG"), 4);
    EXPECT_EQ(numbers(basket), (QStringList{"1:NASI GORENG", "3:NASI GORENG", "4:KENTANG"}));

    // Removing the highest line frees its number: the highest left is 3, so the next add gets 4
    // again. An unknown number returns false and leaves the count at 3.
    ASSERT_TRUE(basket.remove(4));
    EXPECT_EQ(basket.add("61", 1, "", "PISANG"), 4) << "the highest in use decides";
    EXPECT_FALSE(basket.remove(9));
    EXPECT_EQ(basket.count(), 3);

    // Reopening empties the basket, and numbering restarts from 1.
    basket.openEmpty();
    EXPECT_EQ(basket.count(), 0);
    EXPECT_EQ(basket.add("41", 1, "", "NASI GORENG"), 1);
}

TEST(OrderBasket, AnEditChangesOnlyQuantityAndNote)
{
    OrderBasket basket;
    basket.openEmpty();
    basket.add("41", 1, "PEDAS", "NASI GORENG");
    basket.add("51", 2, "", "ES TEH");
    // The note has 7 + 60 = 67 characters and is cut to 50; an update of an unknown number returns
    // false.
    ASSERT_TRUE(basket.update(2, 5, QStringLiteral("NO ICE ") + QString(60, QLatin1Char('!'))));
    EXPECT_FALSE(basket.update(7, 9, "X"));

    // find() takes a line number and at() a position, so lines are looked up by number rather than
    // by order of adding.
    const BasketLine edited = basket.at(basket.find(2));
    EXPECT_EQ(edited.idmenu, "51");
    EXPECT_EQ(edited.menu, "ES TEH");
    EXPECT_EQ(edited.number, 2);
    EXPECT_EQ(edited.qty, 5);
    EXPECT_EQ(edited.catatan.size(), 50);
    const BasketLine other = basket.at(basket.find(1));
    EXPECT_EQ(other.qty, 1);
    EXPECT_EQ(other.catatan, "PEDAS");
}

} // namespace
