#pragma once

#include "async/busy_flag.h"
#include "message_sink.h"
#include "order_submitter.h"

#include <QObject>
#include <functional>
#include <qcoro/qcorotask.h>

class DbChannel;
class OrderBasket;
class QLabel;
class QLineEdit;
class QWidget;
class TouchButton;
struct PlayerState;

// The verification panel `PnlVerify`: the guest types a random code shown on the panel,
// then the basket is placed as an order on the transactions database's own thread.
// While it is on its way, OK is dimmed and a further OK starts nothing.
class OrderVerifyPanel : public QObject
{
    Q_OBJECT

public:
    static const QString NotCheckedInMessage;
    static const QString Alphabet;

    // `note` gives the whole-order note at the moment of submitting; `show` reaches the
    // guest with a message.
    OrderVerifyPanel(Tfmodule &fmodule, DbChannel &transactions, PlayerState &state, OrderBasket &basket,
                     std::function<QString()> note, MessageSink show, QWidget *orderPanel);

    void open(); // "Next Order"
    QCoro::Task<> AdvOKClick();
    void AdvBackClick();

    // The order's numbering and clock; each submission works on a copy taken at OK.
    OrderSubmitter &submitter() { return m_submitter; }
    // An order is on its way.
    bool submitting() const { return m_submitting.busy(); }

    QWidget *PnlVerify;
    QLabel *LblVerify;
    QLineEdit *AeVeryfy;
    TouchButton *AdvOK;
    TouchButton *AdvBack;

Q_SIGNALS:
    // The order is written: the order panel closes.
    void submitted(const QString &orderCode);

private:
    QCoro::Task<> submitSteps();
    void markWrongCode();

    DbChannel &m_transactions;
    PlayerState &m_state;
    OrderBasket &m_basket;
    std::function<QString()> m_note;
    MessageSink m_show;
    OrderSubmitter m_submitter;
    roomdeck::BusyFlag m_submitting;
};
