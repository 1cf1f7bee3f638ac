#pragma once

#include <QWidget>

// A one-line text that ends in "…" when it is wider than the label, so that a long
// title never stops mid-letter at the edge of its panel. text() keeps the whole text.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }

    void setAlignment(Qt::Alignment alignment);
    void setTextColor(const QColor &color);

    // The text as it is drawn at the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
