#pragma once

#include "message_sink.h"
#include "order_submitter.h"

#include <QObject>
#include <functional>

class OrderBasket;
class QLabel;
class QLineEdit;
class QWidget;
class TouchButton;
struct PlayerState;

// The verification panel `PnlVerify`: the guest types a random code shown on the panel,
// then the basket is placed as an order.
class OrderVerifyPanel : public QObject
{
    Q_OBJECT

public:
    static const QString NotCheckedInMessage;
    static const QString Alphabet;

    // `note` gives the whole-order note at the moment of submitting; `show` reaches the
    // guest with a message.
    OrderVerifyPanel(Tfmodule &fmodule, PlayerState &state, OrderBasket &basket,
                     std::function<QString()> note, MessageSink show, QWidget *orderPanel);

    void open(); // "Next Order"
    void AdvOKClick();
    void AdvBackClick();

    OrderSubmitter &submitter() { return m_submitter; }

    QWidget *PnlVerify;
    QLabel *LblVerify;
    QLineEdit *AeVeryfy;
    TouchButton *AdvOK;
    TouchButton *AdvBack;

Q_SIGNALS:
    // The order is written: the order panel closes.
    void submitted(const QString &orderCode);

private:
    void markWrongCode();

    PlayerState &m_state;
    OrderBasket &m_basket;
    std::function<QString()> m_note;
    MessageSink m_show;
    OrderSubmitter m_submitter;
};
