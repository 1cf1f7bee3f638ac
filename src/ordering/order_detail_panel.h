#pragma once

#include <QHash>
#include <QObject>

class OrderBasket;
class QLabel;
class QLineEdit;
class QWidget;
class TouchButton;

// The detail panel `PanelViewOrder` over the order panel: one menu item or basket line
// with its quantity and note, put into the basket with "Add Order".
class OrderDetailPanel : public QObject
{
    Q_OBJECT

public:
    OrderDetailPanel(OrderBasket &basket, QWidget *orderPanel);

    // A menu item not yet in the basket.
    void showItem(const QString &menu, const QString &priceText, const QString &idmenu);
    // The basket line with this number; false (and nothing shown) when there is none.
    bool showLine(qint32 number);

    void BtPlusOrderClick();
    void BtMinOrderClick();
    void addOrderClick();
    void AdvSmoothButton1Click(); // "Delete Order"
    void AdvSmoothButton2Click(); // "X"

    // 0 while a menu item not yet in the basket is shown, else the basket line's number.
    qint32 lineNumber() const { return m_lineNumber; }

    QWidget *PanelViewOrder;
    QLabel *lblMenu;
    QLabel *LblPrice;
    QLabel *lblHintmenu;
    QLineEdit *AeJum;
    QLineEdit *Catatan;
    TouchButton *BtMinOrder;
    TouchButton *BtPlusOrder;
    TouchButton *AdvSmoothButton1;
    TouchButton *addOrder;
    TouchButton *AdvSmoothButton2;

    qint32 JumlahOrder = 0;

Q_SIGNALS:
    // The basket changed or the panel closed after a change: the basket list is rebuilt.
    void basketChanged();

private:
    void showPanel();
    void showQuantity();

    OrderBasket &m_basket;
    qint32 m_lineNumber = 0;
    // The price text shown for each item, by idmenu: the basket keeps no prices.
    QHash<QString, QString> m_priceShown;
};
