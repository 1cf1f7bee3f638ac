#pragma once

#include <QObject>

class QWidget;
class MarkupListWidget;
struct PlayerContext;

// The food and drink order panel over the skin, hidden until the guest opens it.
class OrderPanel : public QObject
{
    Q_OBJECT

public:
    OrderPanel(PlayerContext &context, QWidget *skinArea);

    // Loads the menu categories into `AdvCategory`; a failure leaves the list as it is.
    void loadCategories();

    QWidget *PanelOrder;
    MarkupListWidget *AdvCategory;

private:
    PlayerContext &m_context;
};
