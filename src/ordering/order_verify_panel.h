#pragma once

#include "async/busy_flag.h"
#include "message_sink.h"
#include "order_submitter.h"
#include "table/order_basket.h"

#include <QObject>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
class TouchButton;
struct PlayerContext;

// The verification panel `PnlVerify`: the guest types a random code shown on the panel,
// then the basket is placed as an order on the transactions database's own thread.
// While it is on its way, OK is dimmed and a further OK starts nothing. The guest is told
// that it went through, with its code.
//
// An order whose outcome stayed unknown (the connection was lost while it was committed,
// and the server could not be asked since) is remembered: the guest's next OK for the
// same order looks it up before writing anything, so it is never stored twice.
class OrderVerifyPanel : public QObject
{
    Q_OBJECT

public:
    static const QString Alphabet;
    // The tag of the activity-log lines of a failed submission.
    static const QString LogTag;

    // `note` gives the whole-order note at the moment of submitting; `show` reaches the
    // guest with a message.
    OrderVerifyPanel(PlayerContext &context, OrderBasket &basket, std::function<QString()> note,
                     MessageSink show, QWidget *orderPanel);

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
    // What was submitted, so that OK again can tell whether it is the same order.
    struct Order
    {
        QString room;
        QString note;
        std::vector<BasketLine> lines;

        friend bool operator==(const Order &, const Order &) = default;
    };
    struct Unconfirmed
    {
        Order order;
        OrderSubmitter::Receipt receipt;
    };

    QCoro::Task<> submitSteps();
    void markWrongCode();

    PlayerContext &m_context;
    OrderBasket &m_basket;
    std::function<QString()> m_note;
    MessageSink m_show;
    OrderSubmitter m_submitter;
    roomdeck::BusyFlag m_submitting;
    std::optional<Unconfirmed> m_unconfirmed;
};
