/*
 * Wraps a five-field MemTable and resolves the field indices once in the constructor, so later
 * calls use plain ints. Lines are identified by their number field: add hands out one above the
 * highest number, and update and remove look a number up through locate. Until openEmpty runs,
 * every other call throws from the closed table.
 */
#include "order_basket.h"

#include <algorithm>

OrderBasket::OrderBasket()
    : m_table({{QStringLiteral("idmenu"), MemTable::FieldType::Text, IdmenuWidth},
               {QStringLiteral("qty"), MemTable::FieldType::Int32},
               {QStringLiteral("catatan"), MemTable::FieldType::Text, CatatanWidth},
               {QStringLiteral("menu"), MemTable::FieldType::Text, MenuWidth},
               {QStringLiteral("number"), MemTable::FieldType::Int32}}),
      m_idmenu(m_table.fieldIndex(QStringLiteral("idmenu"))),
      m_qty(m_table.fieldIndex(QStringLiteral("qty"))),
      m_catatan(m_table.fieldIndex(QStringLiteral("catatan"))),
      m_menu(m_table.fieldIndex(QStringLiteral("menu"))),
      m_number(m_table.fieldIndex(QStringLiteral("number")))
{}

// clear requires an open table, so open comes first; a basket that is already open loses its
// lines.
void OrderBasket::openEmpty()
{
    m_table.open();
    m_table.clear();
}

BasketLine OrderBasket::at(int row) const
{
    return {m_table.value(row, m_idmenu).toString(), m_table.value(row, m_qty).toInt(),
            m_table.value(row, m_catatan).toString(), m_table.value(row, m_menu).toString(),
            m_table.value(row, m_number).toInt()};
}

std::vector<BasketLine> OrderBasket::lines() const
{
    std::vector<BasketLine> out;
    // Lines come back in row order, which is append order.
    for (int row = 0; row < count(); ++row)
        out.push_back(at(row));
    return out;
}

int OrderBasket::find(qint32 number) const
{
    return m_table.locate(m_number, number);
}

qint32 OrderBasket::add(const QString &idmenu, qint32 qty, const QString &catatan, const QString &menu)
{
    // One above the highest in use rather than the count plus one: after a deletion the
    // count would hand out a number a remaining line still has.
    qint32 highest = 0;
    // Example: numbers 1, 2, 3 with 2 deleted leave a count of 2, so count plus one would give 3
    // again; highest plus one gives 4. An empty basket starts at 1, and deleting the highest line
    // lets its number be handed out again.
    for (int row = 0; row < count(); ++row)
        highest = std::max(highest, m_table.value(row, m_number).toInt());
    const int row = m_table.append();
    m_table.setValue(row, m_number, highest + 1);
    m_table.setValue(row, m_qty, qty);
    // Texts are cut to their widths (20, 50 and 50 characters) as they are stored.
    m_table.setValue(row, m_idmenu, idmenu);
    m_table.setValue(row, m_catatan, catatan);
    m_table.setValue(row, m_menu, menu);
    return highest + 1;
}

bool OrderBasket::update(qint32 number, qint32 qty, const QString &catatan)
{
    // Only quantity and note change; idmenu, menu and number stay as they are.
    const int row = find(number);
    if (row < 0)
        return false;
    m_table.setValue(row, m_qty, qty);
    m_table.setValue(row, m_catatan, catatan);
    return true;
}

bool OrderBasket::remove(qint32 number)
{
    const int row = find(number);
    if (row < 0)
        return false;
    // Rows after this one move up, but each line keeps its number, so find still works.
    m_table.remove(row);
    return true;
}
