#pragma once

#include "mem_table.h"

#include <QString>
#include <vector>

// One line of the guest's basket.
struct BasketLine
{
    QString idmenu;
    qint32 qty = 0;
    QString catatan;
    QString menu;
    qint32 number = 0;

    friend bool operator==(const BasketLine &, const BasketLine &) = default;
};

// The order basket `vtorder`: a record table with the fields idmenu (text 20), qty,
// catatan (text 50), menu (text 50) and number, in that order. A line is found by its
// number; every line keeps a number of its own, so that a basket row still finds its
// line after another line was deleted.
class OrderBasket
{
public:
    static constexpr int IdmenuWidth = 20;
    static constexpr int CatatanWidth = 50;
    static constexpr int MenuWidth = 50;

    OrderBasket();

    // Makes the basket usable and removes every line.
    void openEmpty();
    bool isOpen() const { return m_table.isOpen(); }

    int count() const { return m_table.recordCount(); }
    BasketLine at(int row) const;
    std::vector<BasketLine> lines() const;

    // Row of the first line with this number, or -1.
    int find(qint32 number) const;
    // Appends a line numbered one above the highest number in use; returns the number.
    qint32 add(const QString &idmenu, qint32 qty, const QString &catatan, const QString &menu);
    // Changes quantity and note of the line with this number; false when there is none.
    bool update(qint32 number, qint32 qty, const QString &catatan);
    // Removes the line with this number; false when there is none.
    bool remove(qint32 number);

    const MemTable &table() const { return m_table; }

private:
    MemTable m_table;
    int m_idmenu;
    int m_qty;
    int m_catatan;
    int m_menu;
    int m_number;
};
