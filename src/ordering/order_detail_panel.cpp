/*
 * Builds and drives the detail card over the order panel, which edits one entry of the shared
 * OrderBasket. showItem opens the card for a menu item not yet in the basket, with line number 0;
 * showLine opens it for an existing basket line. Add Order then adds or updates the line, and
 * Delete Order removes it; both emit basketChanged and hide the card. The quantity lives in
 * JumlahOrder and is changed only by the plus and minus buttons. Each price text shown is
 * remembered by idmenu in m_priceShown, because basket lines carry no price.
 */
#include "order_detail_panel.h"

#include "order_look.h"
#include "table/order_basket.h"
#include "upper_case_typing.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QLabel>
#include <QLineEdit>

using orderlook::Caption;

OrderDetailPanel::OrderDetailPanel(OrderBasket &basket, QWidget *orderPanel) : m_basket(basket)
{
    PanelViewOrder = new QWidget(orderPanel);
    PanelViewOrder->setObjectName(QStringLiteral("PanelViewOrder"));
    PanelViewOrder->setGeometry(336, 181, 573, 300);
    orderlook::makeCard(PanelViewOrder);
    // The card stays hidden until showItem or showLine shows and raises it.
    PanelViewOrder->hide();

    orderlook::caption(PanelViewOrder, QStringLiteral("Menu"), {24, 22, 110, 30}, Caption::Label);
    lblMenu = orderlook::caption(PanelViewOrder, QString(), {140, 16, 360, 40}, Caption::Value);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));

    orderlook::caption(PanelViewOrder, QStringLiteral("Price"), {24, 66, 110, 30}, Caption::Label);
    LblPrice = orderlook::caption(PanelViewOrder, QString(), {140, 62, 300, 36}, Caption::Value);
    LblPrice->setObjectName(QStringLiteral("LblPrice"));
    LblPrice->setStyleSheet(QStringLiteral("color: %1;").arg(TouchTheme::accent().lighter(115).name()));

    orderlook::caption(PanelViewOrder, QStringLiteral("Qty."), {24, 118, 110, 30}, Caption::Label);
    BtMinOrder = new TouchButton(QStringLiteral("-"), PanelViewOrder);
    BtMinOrder->setObjectName(QStringLiteral("BtMinOrder"));
    BtMinOrder->setGeometry(140, 106, 60, 54);
    BtMinOrder->setFont(TouchTheme::font(28, true));
    AeJum = new QLineEdit(PanelViewOrder);
    AeJum->setObjectName(QStringLiteral("AeJum"));
    AeJum->setGeometry(206, 106, 84, 54);
    // Read-only and without focus, so the count changes only through the buttons and typed text
    // stays in the note.
    AeJum->setReadOnly(true);
    AeJum->setFocusPolicy(Qt::NoFocus);
    AeJum->setAlignment(Qt::AlignCenter);
    AeJum->setStyleSheet(orderlook::fieldStyle(26));
    BtPlusOrder = new TouchButton(QStringLiteral("+"), PanelViewOrder);
    BtPlusOrder->setObjectName(QStringLiteral("BtPlusOrder"));
    BtPlusOrder->setGeometry(296, 106, 60, 54);
    BtPlusOrder->setFont(TouchTheme::font(28, true));

    // The item code, for the staff who read the screen with the guest.
    lblHintmenu = orderlook::caption(PanelViewOrder, QString(), {380, 120, 170, 26}, Caption::Dim);
    lblHintmenu->setObjectName(QStringLiteral("lblHintmenu"));
    lblHintmenu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    orderlook::caption(PanelViewOrder, QStringLiteral("Catatan Order"), {24, 172, 140, 30}, Caption::Label);
    Catatan = new QLineEdit(PanelViewOrder);
    Catatan->setObjectName(QStringLiteral("Catatan"));
    Catatan->setGeometry(170, 166, 380, 44);
    Catatan->setMaxLength(OrderBasket::CatatanWidth);
    Catatan->setStyleSheet(orderlook::fieldStyle(20));
    UpperCaseTyping::install(Catatan);

    AdvSmoothButton1 = new TouchButton(QStringLiteral("Delete Order"), PanelViewOrder);
    AdvSmoothButton1->setObjectName(QStringLiteral("AdvSmoothButton1"));
    AdvSmoothButton1->setTone(TouchButton::Tone::Danger);
    AdvSmoothButton1->setGeometry(170, 228, 180, 54);
    addOrder = new TouchButton(QStringLiteral("Add Order"), PanelViewOrder);
    addOrder->setObjectName(QStringLiteral("addOrder"));
    addOrder->setTone(TouchButton::Tone::Accent);
    addOrder->setGeometry(360, 228, 190, 54);
    AdvSmoothButton2 = new TouchButton(QStringLiteral("X"), PanelViewOrder);
    AdvSmoothButton2->setObjectName(QStringLiteral("AdvSmoothButton2"));
    AdvSmoothButton2->setGeometry(505, 14, 52, 48);

    connect(BtPlusOrder, &TouchButton::clicked, this, &OrderDetailPanel::BtPlusOrderClick);
    connect(BtMinOrder, &TouchButton::clicked, this, &OrderDetailPanel::BtMinOrderClick);
    connect(addOrder, &TouchButton::clicked, this, &OrderDetailPanel::addOrderClick);
    connect(AdvSmoothButton1, &TouchButton::clicked, this, &OrderDetailPanel::AdvSmoothButton1Click);
    connect(AdvSmoothButton2, &TouchButton::clicked, this, &OrderDetailPanel::AdvSmoothButton2Click);
}

void OrderDetailPanel::showItem(const QString &menu, const QString &priceText, const QString &idmenu)
{
    showPanel();
    // Line number 0 marks a new item, so Add Order adds a line instead of updating one.
    m_lineNumber = 0;
    lblMenu->setText(menu);
    // The ",-" suffix is part of the remembered text, so showLine shows it without adding it
    // again. A later showItem with the same idmenu replaces the entry.
    LblPrice->setText(priceText + QStringLiteral(",-"));
    m_priceShown.insert(idmenu, LblPrice->text());
    // A new item starts at one.
    JumlahOrder = 1;
    showQuantity();
    lblHintmenu->setText(idmenu);
    Catatan->clear();
}

bool OrderDetailPanel::showLine(qint32 number)
{
    // A negative row means no line has this number; the card is then left exactly as it was.
    const int row = m_basket.find(number);
    if (row < 0)
        return false;
    const BasketLine line = m_basket.at(row);
    showPanel();
    JumlahOrder = line.qty;
    showQuantity();
    // The line's own price, as it was shown when the item was chosen; never the price of
    // whichever item the panel showed last.
    LblPrice->setText(m_priceShown.value(line.idmenu));
    m_lineNumber = number;
    lblMenu->setText(line.menu);
    Catatan->setText(line.catatan);
    lblHintmenu->setText(line.idmenu);
    return true;
}

void OrderDetailPanel::BtPlusOrderClick()
{
    ++JumlahOrder;
    showQuantity();
}

void OrderDetailPanel::BtMinOrderClick()
{
    // The quantity never drops below one here; taking a line out is left to Delete Order.
    if (JumlahOrder == 1)
        return;
    --JumlahOrder;
    showQuantity();
}

void OrderDetailPanel::addOrderClick()
{
    // A non-zero number means the card shows an existing line, and only its quantity and note
    // change. Otherwise a new line is built from the item code held in lblHintmenu, so that label
    // must carry the idmenu.
    if (m_lineNumber != 0)
        m_basket.update(m_lineNumber, JumlahOrder, Catatan->text());
    else
        m_basket.add(lblHintmenu->text(), JumlahOrder, Catatan->text(), lblMenu->text());
    // The owner rebuilds the basket list on this signal.
    Q_EMIT basketChanged();
    PanelViewOrder->hide();
}

void OrderDetailPanel::AdvSmoothButton1Click()
{
    // A panel opened from the item list shows no basket line: nothing to remove.
    if (m_lineNumber != 0)
        m_basket.remove(m_lineNumber);
    // Emitted even when nothing was removed; the owner then only rebuilds an unchanged list.
    Q_EMIT basketChanged();
    PanelViewOrder->hide();
}

void OrderDetailPanel::AdvSmoothButton2Click()
{
    // X closes the card without touching the basket and emits nothing.
    PanelViewOrder->hide();
}

void OrderDetailPanel::showPanel()
{
    PanelViewOrder->show();
    PanelViewOrder->raise();
    // Focus goes to the note field so that typing lands there.
    Catatan->setFocus(Qt::OtherFocusReason);
}

void OrderDetailPanel::showQuantity()
{
    AeJum->setText(QString::number(JumlahOrder));
}
