#pragma once

#include "async/busy_flag.h"
#include "message_sink.h"
#include "table/order_basket.h"

#include <QObject>
#include <memory>
#include <qcoro/qcorotask.h>

class MarkupListWidget;
class OnScreenKeyboard;
class OrderDetailPanel;
class OrderVerifyPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TouchButton;
struct PlayerContext;

// The food and drink order panel over the skin: the menu categories, the items of one
// category, the guest's basket, the whole-order note and the keyboard, with the detail
// and verification panels on top. Hidden until the guest opens it.
class OrderPanel : public QObject
{
    Q_OBJECT

public:
    // `skinArea` holds the panel; `monitorBand` the service button "Menu".
    OrderPanel(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand);
    ~OrderPanel() override;

    // Loads the menu categories into `AdvCategory`; a failure leaves the list as it is.
    // The list is dimmed while the rows are on their way.
    QCoro::Task<> loadCategories();

    // "emenu": shows the panel with an empty basket.
    void open();
    // The category's items into `AdvItem`, dimmed meanwhile; a tap while they are on
    // their way starts nothing. A failure reaches the guest.
    QCoro::Task<> AdvCategoryItemClick(int index);
    void AdvItemGraphicRightClick(int index);
    void AdvOrderGraphicRightClick(int index);
    void AdvSmoothButton3Click(); // "Next Order"
    void AdvSmoothButton4Click(); // "Cancel"
    void Button2Click();          // "Menu" on the monitor band

    // Messages to the guest go through here; a modal box unless replaced.
    void setMessageSink(MessageSink show);

    // The whole-order note with its lines ended by CR LF.
    QString orderNote() const;

    OrderBasket vtorder;

    QWidget *PanelOrder;
    MarkupListWidget *AdvCategory;
    MarkupListWidget *AdvItem;
    MarkupListWidget *AdvOrder;
    QLabel *Label21; // "Select Category Menu"
    QLabel *Label20; // "No Order"
    OnScreenKeyboard *keyboard;
    QPlainTextEdit *CattOrderan;
    TouchButton *AdvSmoothButton4;
    TouchButton *AdvSmoothButton3;
    QPushButton *Button2;

    std::unique_ptr<OrderDetailPanel> detail;
    std::unique_ptr<OrderVerifyPanel> verify;

private:
    QCoro::Task<> showCategories();
    QCoro::Task<> showItemsOf(int category);
    void rebuildBasketList();
    void showEmptyHints();

    PlayerContext &m_context;
    MessageSink m_show;
    roomdeck::BusyFlag m_loadingItems;
};
