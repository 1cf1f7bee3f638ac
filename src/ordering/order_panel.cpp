#include "order_panel.h"

#include "app/player_context.h"
#include "data/call_texts.h"
#include "data/db_query.h"
#include "data/tfmodule.h"
#include "widgets/markup_list_widget.h"

OrderPanel::OrderPanel(PlayerContext &context, QWidget *skinArea) : m_context(context)
{
    PanelOrder = new QWidget(skinArea);
    PanelOrder->setObjectName(QStringLiteral("PanelOrder"));
    PanelOrder->setGeometry(0, 0, 1280, 768);
    PanelOrder->setAttribute(Qt::WA_StyledBackground);
    PanelOrder->setStyleSheet(QStringLiteral("#PanelOrder { background: #14161f; }"));
    PanelOrder->hide();

    AdvCategory = new MarkupListWidget(PanelOrder);
    AdvCategory->setObjectName(QStringLiteral("AdvCategory"));
    AdvCategory->setGeometry(40, 51, 243, 441);
    AdvCategory->setRowHeight(35);
}

void OrderPanel::loadCategories()
{
    // Silent by design: without categories the guest simply sees an empty list.
    bool updating = false;
    try {
        m_context.fmodule.ConnectedTransaksi();
        DbQuery ADOSPMenu(m_context.fmodule.ADOTransaksi);
        ADOSPMenu.call(calltext::ViewCategoryMenu());
        AdvCategory->beginUpdate();
        updating = true;
        AdvCategory->clear();
        while (ADOSPMenu.next())
            AdvCategory->addItem(QStringLiteral("<html>") +
                                     ADOSPMenu.value(QStringLiteral("kategori")).toString() +
                                     QStringLiteral("</html>"),
                                 ADOSPMenu.value(QStringLiteral("id")).toInt());
    } catch (const std::exception &) {
    }
    if (updating)
        AdvCategory->endUpdate();
}
