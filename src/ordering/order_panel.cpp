/*
 * Builds the order screen inside the skin area and wires its lists, note field, keyboard and
 * buttons to the basket `vtorder`. Categories load from the database into AdvCategory, and a tap
 * on one loads its items into AdvItem. An item row's button opens the detail panel, whose
 * basketChanged signal rebuilds AdvOrder from the basket. Next Order opens the verification panel,
 * and its submitted signal hides the whole panel. Guest messages go through m_show, a modal
 * MessageDialog unless setMessageSink replaces it; database calls are awaited in coroutines.
 */
#include "order_panel.h"

#include "app/player_context.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "guest_messages.h"
#include "log/task_failures.h"
#include "menu_markup.h"
#include "message_dialog.h"
#include "order_detail_panel.h"
#include "order_look.h"
#include "order_verify_panel.h"
#include "upper_case_typing.h"
#include "widgets/busy_look.h"
#include "widgets/markup_list_widget.h"
#include "widgets/on_screen_keyboard.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using orderlook::Caption;

namespace {

MarkupListWidget *list(QWidget *parent, const QString &name, const QRect &geometry, int rowHeight)
{
    // Shared setup of the three lists; the row height is 35 for categories and 60 for items and
    // basket lines.
    auto *widget = new MarkupListWidget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setRowHeight(rowHeight);
    return widget;
}

// The hint over an empty list, centred in it; taps go through to the list.
QLabel *emptyHint(MarkupListWidget *list, const QString &name, const QString &text)
{
    // The hint takes the list's rect once, at creation, and covers the whole list.
    QLabel *label = orderlook::caption(list, text, list->rect(), Caption::Label);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

OrderPanel::OrderPanel(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand) : m_context(context)
{
    PanelOrder = new QWidget(skinArea);
    PanelOrder->setObjectName(QStringLiteral("PanelOrder"));
    PanelOrder->setGeometry(0, 0, 1280, 768);
    PanelOrder->setAttribute(Qt::WA_StyledBackground);
    PanelOrder->setStyleSheet(
        QStringLiteral("#PanelOrder { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #181a24, stop:1 #0e0f15); }"));
    PanelOrder->hide();
    // The default sink shows each message over PanelOrder's window.
    m_show = [this](const QString &text) { MessageDialog::open(PanelOrder, text); };

    orderlook::caption(PanelOrder, QStringLiteral("Category"), {40, 20, 243, 28}, Caption::Heading);
    orderlook::caption(PanelOrder, QStringLiteral("Menu"), {311, 20, 451, 28}, Caption::Heading);
    orderlook::caption(PanelOrder, QStringLiteral("List Order Menu"), {792, 20, 449, 28}, Caption::Heading);

    AdvCategory = list(PanelOrder, QStringLiteral("AdvCategory"), {40, 51, 243, 441}, 35);
    AdvItem = list(PanelOrder, QStringLiteral("AdvItem"), {311, 51, 451, 441}, 60);
    AdvItem->setImageButtonVisible(true);
    AdvItem->setImageButtonGlyph(QStringLiteral("+"));
    Label21 = emptyHint(AdvItem, QStringLiteral("Label21"), QStringLiteral("Select Category Menu"));
    AdvOrder = list(PanelOrder, QStringLiteral("AdvOrder"), {792, 53, 449, 441}, 60);
    AdvOrder->setImageButtonVisible(true);
    AdvOrder->setImageButtonGlyph(QStringLiteral("▶"));
    Label20 = emptyHint(AdvOrder, QStringLiteral("Label20"), QStringLiteral("No Order"));

    // The keyboard keeps its place and width; its height is what is left above the
    // bottom edge of the panel, so that the space bar is not cut off.
    keyboard = new OnScreenKeyboard(PanelOrder);
    keyboard->setObjectName(QStringLiteral("keyboard"));
    // 768 - 533 - 4 = 231 high, leaving 4 between the keyboard and the panel's bottom edge.
    keyboard->setGeometry(24, 533, 864, 768 - 533 - 4);

    CattOrderan = new QPlainTextEdit(PanelOrder);
    CattOrderan->setObjectName(QStringLiteral("CattOrderan"));
    CattOrderan->setGeometry(914, 523, 324, 89);
    CattOrderan->setPlaceholderText(QStringLiteral("Catatan Order"));
    CattOrderan->setStyleSheet(QStringLiteral("QPlainTextEdit { ") + orderlook::fieldStyle(18) +
                               QStringLiteral(" }"));
    UpperCaseTyping::install(CattOrderan);

    AdvSmoothButton4 = new TouchButton(QStringLiteral("Cancel"), PanelOrder);
    AdvSmoothButton4->setObjectName(QStringLiteral("AdvSmoothButton4"));
    AdvSmoothButton4->setGeometry(982, 664, 92, 59);
    AdvSmoothButton3 = new TouchButton(QStringLiteral("Next Order"), PanelOrder);
    AdvSmoothButton3->setObjectName(QStringLiteral("AdvSmoothButton3"));
    AdvSmoothButton3->setTone(TouchButton::Tone::Accent);
    AdvSmoothButton3->setGeometry(1080, 664, 161, 59);

    Button2 = new QPushButton(QStringLiteral("Menu"), monitorBand);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(740, 200, 130, 34);

    // Both sub-panels hold vtorder by reference. vtorder is declared before them, so it outlives
    // them. verify reads m_show at call time through the lambda, so a later setMessageSink reaches
    // it as well.
    detail = std::make_unique<OrderDetailPanel>(vtorder, PanelOrder);
    verify = std::make_unique<OrderVerifyPanel>(
        context, vtorder, [this] { return orderNote(); }, [this](const QString &text) { m_show(text); },
        PanelOrder);

    connect(AdvCategory, &MarkupListWidget::itemClicked, this,
            [this](int index) { AdvCategoryItemClick(index); });
    connect(AdvItem, &MarkupListWidget::imageButtonClicked, this, &OrderPanel::AdvItemGraphicRightClick);
    connect(AdvOrder, &MarkupListWidget::imageButtonClicked, this, &OrderPanel::AdvOrderGraphicRightClick);
    connect(AdvSmoothButton3, &TouchButton::clicked, this, &OrderPanel::AdvSmoothButton3Click);
    connect(AdvSmoothButton4, &TouchButton::clicked, this, &OrderPanel::AdvSmoothButton4Click);
    connect(Button2, &QPushButton::clicked, this, &OrderPanel::Button2Click);
    connect(detail.get(), &OrderDetailPanel::basketChanged, this, &OrderPanel::rebuildBasketList);
    // Submitting only hides the panel; the basket is emptied by the next open or Button2Click
    // through vtorder.openEmpty.
    connect(verify.get(), &OrderVerifyPanel::submitted, PanelOrder, &QWidget::hide);
}

OrderPanel::~OrderPanel() = default;

void OrderPanel::setMessageSink(MessageSink show)
{
    m_show = std::move(show);
}

QCoro::Task<> OrderPanel::loadCategories()
{
    // The list is dimmed only around the awaited load.
    showBusy(AdvCategory, true);
    // Without categories the guest simply sees an empty list; the log says why.
    co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("LoadCategoryMenu "), showCategories());
    showBusy(AdvCategory, false);
}

QCoro::Task<> OrderPanel::showCategories()
{
    DbResult categories = co_await m_context.transactions.call(calltext::ViewCategoryMenu());
    const MarkupListWidget::Batch batch(*AdvCategory);
    // The clear comes only after the rows have arrived, so a failed call leaves the old rows in
    // place.
    AdvCategory->clear();
    while (categories.next())
        AdvCategory->addItem(QStringLiteral("<html>") +
                                 categories.value(QStringLiteral("kategori")).toString() +
                                 QStringLiteral("</html>"),
                             categories.value(QStringLiteral("id")).toInt());
}

void OrderPanel::open()
{
    PanelOrder->show();
    PanelOrder->raise();
    // Every open starts a fresh order: the item and basket lists, the basket itself and the note
    // are emptied, while the loaded categories stay.
    AdvOrder->clear();
    AdvItem->clear();
    vtorder.openEmpty();
    CattOrderan->clear();
    // Both lists are empty now; their hints say so.
    showEmptyHints();
    // No categories: the database was away when they were loaded. Try again now.
    if (AdvCategory->count() == 0)
        loadCategories();
}

QCoro::Task<> OrderPanel::AdvCategoryItemClick(int index)
{
    // A tap while an item load is still under way returns here at once.
    const auto busy = m_loadingItems.tryStart();
    if (!busy)
        co_return;
    // The category id is the tag that showCategories stored on the row.
    const int category = AdvCategory->tag(index);
    showBusy(AdvItem, true);
    co_await showTaskFailures(m_show, m_context.log, QStringLiteral("AdvCategoryItemClick "),
                              guestmessage::MenuNotLoaded, showItemsOf(category));
    showBusy(AdvItem, false);
    // Also after a failure: the hint follows the rows the list holds.
    Label21->setVisible(AdvItem->count() == 0);
}

QCoro::Task<> OrderPanel::showItemsOf(int category)
{
    DbResult items = co_await m_context.transactions.call(calltext::ViewItemMenu(category));
    const MarkupListWidget::Batch batch(*AdvItem);
    AdvItem->clear();
    Label21->hide();
    while (items.next())
        AdvItem->addItem(menumarkup::itemRow(items.value(QStringLiteral("menu")).toString(),
                                             items.value(QStringLiteral("hargajual"))),
                         0, items.value(QStringLiteral("idmenu")).toString());
}

void OrderPanel::AdvItemGraphicRightClick(int index)
{
    // The name and price come back from the row's own text and the item code from its hint. The
    // price text becomes the one showItem remembers for that idmenu.
    const menumarkup::ItemParts parts = menumarkup::splitItemRow(AdvItem->text(index));
    detail->showItem(parts.name, parts.price, AdvItem->hint(index));
}

void OrderPanel::AdvOrderGraphicRightClick(int index)
{
    // A row whose line is gone (the service button empties the basket but keeps the rows)
    // opens nothing.
    detail->showLine(AdvOrder->tag(index));
}

void OrderPanel::AdvSmoothButton3Click()
{
    verify->open();
}

void OrderPanel::AdvSmoothButton4Click()
{
    // Cancel only hides the panel; the basket and note stay until the panel is opened again.
    PanelOrder->hide();
}

void OrderPanel::Button2Click()
{
    // Unlike open, this keeps the item, basket and category lists as they are and loads nothing.
    // AdvOrder can therefore show rows whose lines are gone from the emptied basket.
    PanelOrder->show();
    PanelOrder->raise();
    vtorder.openEmpty();
    CattOrderan->clear();
}

QString OrderPanel::orderNote() const
{
    QString note = CattOrderan->toPlainText();
    // Example: "NO ICE\nLESS SUGAR" becomes "NO ICE\r\nLESS SUGAR".
    note.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return note;
}

void OrderPanel::rebuildBasketList()
{
    {
        // The list is rebuilt whole from the basket each time. Each row is tagged with its line
        // number, which AdvOrderGraphicRightClick passes to showLine.
        const MarkupListWidget::Batch batch(*AdvOrder);
        AdvOrder->clear();
        for (const BasketLine &line : vtorder.lines())
            AdvOrder->addItem(menumarkup::basketRow(line), line.number);
    }
    // The hint follows the basket's count, not the rows in the list.
    Label20->setVisible(vtorder.count() == 0);
}

void OrderPanel::showEmptyHints()
{
    // Each hint follows the rows its own list holds right now.
    Label21->setVisible(AdvItem->count() == 0);
    Label20->setVisible(AdvOrder->count() == 0);
}
