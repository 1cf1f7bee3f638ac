/*
 * Shared styling helpers for the order panels, with every colour and font taken from TouchTheme.
 * caption makes a positioned QLabel in one of four font and colour roles. makeCard gives a named
 * widget a gradient, bordered and rounded background. fieldStyle returns the style sheet text for
 * the large text fields.
 */
#include "order_look.h"

#include "widgets/touch_theme.h"

#include <QLabel>
#include <QWidget>

namespace orderlook {

namespace {

QString css(const QColor &colour)
{
    // Gives the #rrggbb form without alpha, which style sheets accept.
    return colour.name(QColor::HexRgb);
}

} // namespace

QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry, Caption kind)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    switch (kind) {
    case Caption::Heading:
        label->setFont(TouchTheme::font(20, true));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(css(TouchTheme::accent())));
        break;
    case Caption::Label:
        label->setFont(TouchTheme::font(17));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(css(TouchTheme::textDim())));
        break;
    case Caption::Value:
        label->setFont(TouchTheme::font(24, true));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(css(TouchTheme::text())));
        break;
    case Caption::Dim:
        label->setFont(TouchTheme::font(14));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(css(TouchTheme::textDim().darker(130))));
        break;
    }
    return label;
}

void makeCard(QWidget *card)
{
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name, so the name must be set before makeCard is called.
    // Otherwise the rule matches nothing; the selector also keeps the rule off the card's child
    // widgets.
    card->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, "
                                       "stop:1 %3); border: 2px solid %4; border-radius: 18px; }")
                            .arg(card->objectName(), css(TouchTheme::surfaceHigh()),
                                 css(TouchTheme::surfaceRaised()), css(TouchTheme::accentDeep())));
}

QString fieldStyle(int pixelSize)
{
    // Plain declarations with no selector; a caller may wrap them in one, as the order panel does
    // for its QPlainTextEdit.
    return QStringLiteral("color: %1; background: %2; border: 2px solid %3; border-radius: 10px; "
                          "padding: 2px 8px; font-family: '%4'; font-size: %5px; font-weight: bold; "
                          "selection-background-color: %6;")
        .arg(css(TouchTheme::text()), css(TouchTheme::surface()), css(TouchTheme::border()),
             TouchTheme::fontFamily(), QString::number(pixelSize), css(TouchTheme::accent()));
}

} // namespace orderlook
