/*
 * Builds the verification card and sends an order from it. OK checks the typed code against the
 * shown one, then hands copies of the submitter, the order and the basket to the transactions
 * thread as one job, and turns the outcome into a message for the guest. m_unconfirmed links one
 * try to the next: an Unconfirmed outcome stores the order with its receipt, the next OK passes
 * that receipt on only when room, note and lines are all equal, and a Stored outcome clears it.
 */
#include "order_verify_panel.h"

#include "app/player_context.h"
#include "data/db_channel.h"
#include "data/db_error.h"
#include "data/random_code.h"
#include "guest_messages.h"
#include "order_look.h"
#include "state/player_state.h"
#include "table/order_basket.h"
#include "upper_case_typing.h"
#include "widgets/busy_look.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using orderlook::Caption;

const QString OrderVerifyPanel::Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString OrderVerifyPanel::LogTag = QStringLiteral("AdvOKClick ");

OrderVerifyPanel::OrderVerifyPanel(PlayerContext &context, OrderBasket &basket, std::function<QString()> note,
                                   MessageSink show, QWidget *orderPanel)
    : m_context(context), m_basket(basket), m_note(std::move(note)), m_show(std::move(show)),
      m_submitter(context.fmodule)
{
    PnlVerify = new QWidget(orderPanel);
    PnlVerify->setObjectName(QStringLiteral("PnlVerify"));
    PnlVerify->setGeometry(336, 180, 573, 303);
    orderlook::makeCard(PnlVerify);
    PnlVerify->hide();

    QLabel *instruction = orderlook::caption(
        PnlVerify, QStringLiteral("Untuk melanjutkan order ketik kode random berikut pada textbox"),
        {70, 16, 433, 60}, Caption::Label);
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);

    // The code between its two quotation marks, which stay beside it whatever its width.
    auto *codeRow = new QWidget(PnlVerify);
    codeRow->setGeometry(40, 80, 493, 70);
    auto *row = new QHBoxLayout(codeRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QFont codeFont = TouchTheme::font(44, true);
    const auto quote = [&] {
        QLabel *label = orderlook::caption(codeRow, QStringLiteral("'"), {}, Caption::Value);
        label->setFont(codeFont);
        return label;
    };
    // Its text is the code that OK compares the field against; open() sets it.
    LblVerify = orderlook::caption(codeRow, QString(), {}, Caption::Value);
    LblVerify->setObjectName(QStringLiteral("LblVerify"));
    QFont spaced = codeFont;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    LblVerify->setFont(spaced);
    LblVerify->setAlignment(Qt::AlignCenter);
    // The spacing follows every letter, the last one too: the same room before the first.
    LblVerify->setContentsMargins(8, 0, 0, 0);
    LblVerify->setStyleSheet(QStringLiteral("color: %1;").arg(TouchTheme::accent().lighter(120).name()));
    row->addStretch();
    row->addWidget(quote());
    row->addWidget(LblVerify);
    row->addWidget(quote());
    row->addStretch();

    AeVeryfy = new QLineEdit(PnlVerify);
    AeVeryfy->setObjectName(QStringLiteral("AeVeryfy"));
    AeVeryfy->setGeometry(186, 158, 200, 58);
    // Four characters, the length of the code open() draws, so nothing longer can be typed.
    AeVeryfy->setMaxLength(4);
    AeVeryfy->setAlignment(Qt::AlignCenter);
    AeVeryfy->setStyleSheet(orderlook::fieldStyle(32));
    // Letters typed in lower case still match the upper-case alphabet that the code is drawn from.
    UpperCaseTyping::install(AeVeryfy);

    AdvBack = new TouchButton(QStringLiteral("Back"), PnlVerify);
    AdvBack->setObjectName(QStringLiteral("AdvBack"));
    AdvBack->setGeometry(116, 232, 160, 54);
    AdvOK = new TouchButton(QStringLiteral("OK"), PnlVerify);
    AdvOK->setObjectName(QStringLiteral("AdvOK"));
    AdvOK->setTone(TouchButton::Tone::Accent);
    AdvOK->setGeometry(297, 232, 160, 54);

    connect(AdvOK, &TouchButton::clicked, this, [this] { AdvOKClick(); });
    connect(AdvBack, &TouchButton::clicked, this, &OrderVerifyPanel::AdvBackClick);
}

void OrderVerifyPanel::open()
{
    PnlVerify->show();
    PnlVerify->raise();
    // Each opening draws a fresh code and empties the field, so a code shown earlier no longer
    // matches.
    LblVerify->setText(randomcode::make(Alphabet, 4));
    AeVeryfy->clear();
    AeVeryfy->setFocus(Qt::OtherFocusReason);
}

void OrderVerifyPanel::AdvBackClick()
{
    PnlVerify->hide();
}

QCoro::Task<> OrderVerifyPanel::AdvOKClick()
{
    const auto busy = m_submitting.tryStart();
    // The flag is already taken, so an earlier submission is still running and this OK does
    // nothing.
    if (!busy)
        co_return;
    // The texts must match exactly. A wrong entry only marks the field, and the same code stays on
    // the panel.
    if (AeVeryfy->text() != LblVerify->text()) {
        markWrongCode();
        co_return;
    }
    // An empty basket sends nothing and shows no message.
    if (m_basket.count() == 0)
        co_return;
    showBusy(AdvOK, true);
    // Whatever submitSteps throws reaches showTaskFailures with the OrderNotSent message and
    // LogTag for the log.
    co_await showTaskFailures(m_show, m_context.log, LogTag, guestmessage::OrderNotSent, submitSteps());
    showBusy(AdvOK, false);
}

namespace {

// What a submission on the transactions thread brings back. The job itself never
// throws: a failure travels as the exception, thrown again on the UI thread.
struct Submission
{
    // When failure is set, outcome is left default-constructed and is not read.
    OrderSubmitter::Outcome outcome;
    std::exception_ptr failure;
};

} // namespace

QCoro::Task<> OrderVerifyPanel::submitSteps()
{
    // A snapshot taken at OK: the room from the player state, the note as it reads now, and the
    // basket's lines.
    const Order order{m_context.state.Sys_Room, m_note(), m_basket.lines()};
    std::optional<OrderSubmitter::Receipt> unconfirmed;
    // Example: the same lines sent again with a changed note do not compare equal, so no receipt
    // is passed on and the order is numbered afresh.
    if (m_unconfirmed && m_unconfirmed->order == order)
        unconfirmed = m_unconfirmed->receipt;

    // One job on the transactions thread: the check-in, the numbering lock, header and
    // lines go out one after the other on its connection. It works on copies, so that
    // nothing it reads changes under it.
    std::function<Submission(DbConnection &)> job = [submitter = m_submitter, order, basket = m_basket,
                                                     unconfirmed](DbConnection &) mutable {
        try {
            // The submitter copy carries the clock and the lock wait but keeps the same Tfmodule
            // reference.
            return Submission{submitter.submit(order.room, order.note, basket, unconfirmed), {}};
        } catch (const std::exception &) {
            // The exception is carried back as a value and rethrown below on the UI thread.
            return Submission{{}, std::current_exception()};
        }
    };
    // Named, not a temporary in the co_await: GCC 12 destroys such temporaries twice.
    Submission ifStopped{{}, std::make_exception_ptr(DbError(QStringLiteral("Stopped")))};
    const Submission done = co_await m_context.transactions.run(std::move(job), std::move(ifStopped));
    if (done.failure)
        std::rethrow_exception(done.failure);

    const OrderSubmitter::Outcome &outcome = done.outcome;
    switch (outcome.status) {
    case OrderSubmitter::Outcome::Status::NotCheckedIn:
        m_show(guestmessage::NotCheckedIn);
        break;
    case OrderSubmitter::Outcome::Status::Unconfirmed:
        // Kept so that the next OK for an equal order has this receipt looked up before anything
        // is written.
        m_unconfirmed = Unconfirmed{order, outcome.receipt};
        m_context.log.AddLogLine(
            LogTag, QStringLiteral("Order %1 sent, but its COMMIT got no answer").arg(outcome.orderCode()));
        m_show(guestmessage::OrderUnconfirmed);
        break;
    case OrderSubmitter::Outcome::Status::Stored:
        // Cleared first, so a later order is never matched against a receipt that is already
        // stored.
        m_unconfirmed.reset();
        PnlVerify->hide();
        Q_EMIT submitted(outcome.orderCode());
        m_show(guestmessage::orderSent(outcome.orderCode()));
        break;
    }
}

void OrderVerifyPanel::markWrongCode()
{
    // Stays yellow: the guest types again against the same code.
    AeVeryfy->setStyleSheet(
        orderlook::fieldStyle(32) +
        QStringLiteral("background: rgb(255, 255, 0); color: #15171e; border-color: #c9a400;"));
}
