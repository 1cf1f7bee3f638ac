/*
 * Dims a widget to 45% opacity while busy; Qt deletes any effect being replaced or cleared.
 */
#include "busy_look.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

void showBusy(QWidget *widget, bool busy)
{
    if (!busy) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *dim = new QGraphicsOpacityEffect(widget);
    dim->setOpacity(0.45);
    widget->setGraphicsEffect(dim);
}
