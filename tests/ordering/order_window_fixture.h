#pragma once

#include "ordering/order_detail_panel.h"
#include "ordering/order_panel.h"
#include "ordering/order_verify_panel.h"
#include "player_window_fixture.h"
#include "qt_print.h"
#include "skin/skin_host.h"
#include "widgets/markup_list_widget.h"
#include "widgets/on_screen_keyboard.h"
#include "widgets/touch_button.h"

#include <QLocale>
#include <QTest>

// A shown, unlocked player window with a menu in the transactions database, a guest's
// fingers on the order panel, and the messages the panel showed recorded instead of
// shown in a modal box.
class OrderWindowFixture : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        testdb::runSql(
            databases.transactions(),
            QStringLiteral(
                "INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin) VALUES "
                "(12, 'VIP 3', 'INV-0815', 1, 1);"
                "INSERT INTO kategori (id, kategori) VALUES (1, 'MAKANAN'), (2, 'MINUMAN'), (3, 'KOSONG');"
                "INSERT INTO menu (idmenu, menu, hargajual, idkategori) VALUES "
                "('41', 'NASI GORENG', 15000, 1), ('42', 'AYAM BAKAR', 12500.60, 1),"
                "('43', 'PAKET #2', 45000, 1), ('51', 'ES TEH', 5000, 2);"));
        panel = window->orderPanel.get();
        panel->setMessageSink([this](const QString &text) { messages << text; });
        finish(panel->loadCategories());
        window->state.Sys_Room = QStringLiteral("VIP 3");
        window->unlockWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        PlayerWindowFixture::TearDown();
        // The next test's module opens its own connections, on its own databases.
        if (module)
            module->releaseThreadConnections();
    }

    void emenu()
    {
        window->MainSkinNew->raiseCommand(QStringLiteral("emenu"));
        settle();
    }

    // Each tap runs what it started to its end, so that the rows and messages are in.
    void tapRow(MarkupListWidget *list, int row)
    {
        pressRow(list, row);
        settle();
    }
    void tapImage(MarkupListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->imageButtonRect(row).center());
        settle();
    }
    void tap(QAbstractButton *button)
    {
        press(button);
        settle();
    }
    // Taps whose work is left under way.
    static void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void pressRow(MarkupListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->itemRect(row).center());
    }

    // Keys of the on-screen keyboard by name: letters, "Space", "Back", "Enter".
    void typeKeys(const QStringList &keys)
    {
        for (const QString &name : keys) {
            TouchButton *key = panel->keyboard->key(name);
            ASSERT_NE(key, nullptr) << name.toStdString();
            tap(key);
        }
    }
    void typeText(const QString &text)
    {
        QStringList keys;
        for (QChar c : text)
            keys << (c == QLatin1Char(' ') ? QStringLiteral("Space") : QString(c));
        typeKeys(keys);
    }

    // Item row `item` of category row `category` into the basket with this quantity and note.
    void order(int category, int item, int qty, const QString &note)
    {
        tapRow(panel->AdvCategory, category);
        tapImage(panel->AdvItem, item);
        for (int i = 1; i < qty; ++i)
            tap(panel->detail->BtPlusOrder);
        typeText(note);
        tap(panel->detail->addOrder);
    }

    QStringList basketRows() const
    {
        QStringList rows;
        for (int i = 0; i < panel->AdvOrder->count(); ++i)
            rows << panel->AdvOrder->text(i);
        return rows;
    }

    bool shown(const QWidget *widget) const { return widget->isVisibleTo(window.get()); }

    OrderPanel *panel = nullptr;
    QStringList messages;
};
