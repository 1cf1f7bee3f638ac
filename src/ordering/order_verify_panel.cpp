#include "order_verify_panel.h"

#include "data/random_code.h"
#include "order_look.h"
#include "state/player_state.h"
#include "table/order_basket.h"
#include "upper_case_typing.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using orderlook::Caption;

const QString OrderVerifyPanel::NotCheckedInMessage = QStringLiteral("ROOM ANDA TIDAK CHECKIN");
const QString OrderVerifyPanel::Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

OrderVerifyPanel::OrderVerifyPanel(Tfmodule &fmodule, PlayerState &state, OrderBasket &basket,
                                   std::function<QString()> note, MessageSink show, QWidget *orderPanel)
    : m_state(state), m_basket(basket), m_note(std::move(note)), m_show(std::move(show)), m_submitter(fmodule)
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
    AeVeryfy->setMaxLength(4);
    AeVeryfy->setAlignment(Qt::AlignCenter);
    AeVeryfy->setStyleSheet(orderlook::fieldStyle(32));
    UpperCaseTyping::install(AeVeryfy);

    AdvBack = new TouchButton(QStringLiteral("Back"), PnlVerify);
    AdvBack->setObjectName(QStringLiteral("AdvBack"));
    AdvBack->setGeometry(116, 232, 160, 54);
    AdvOK = new TouchButton(QStringLiteral("OK"), PnlVerify);
    AdvOK->setObjectName(QStringLiteral("AdvOK"));
    AdvOK->setTone(TouchButton::Tone::Accent);
    AdvOK->setGeometry(297, 232, 160, 54);

    connect(AdvOK, &TouchButton::clicked, this, &OrderVerifyPanel::AdvOKClick);
    connect(AdvBack, &TouchButton::clicked, this, &OrderVerifyPanel::AdvBackClick);
}

void OrderVerifyPanel::open()
{
    PnlVerify->show();
    PnlVerify->raise();
    LblVerify->setText(randomcode::make(Alphabet, 4));
    AeVeryfy->clear();
    AeVeryfy->setFocus(Qt::OtherFocusReason);
}

void OrderVerifyPanel::AdvBackClick()
{
    PnlVerify->hide();
}

void OrderVerifyPanel::AdvOKClick()
{
    if (AeVeryfy->text() != LblVerify->text()) {
        markWrongCode();
        return;
    }
    if (m_basket.count() == 0)
        return;
    showFailures(m_show, [this] {
        const OrderSubmitter::Outcome outcome = m_submitter.submit(m_state.Sys_Room, m_note(), m_basket);
        if (!outcome.checkedIn) {
            m_show(NotCheckedInMessage);
            return;
        }
        PnlVerify->hide();
        Q_EMIT submitted(outcome.orderCode);
    });
}

void OrderVerifyPanel::markWrongCode()
{
    // Stays yellow: the guest types again against the same code.
    AeVeryfy->setStyleSheet(
        orderlook::fieldStyle(32) +
        QStringLiteral("background: rgb(255, 255, 0); color: #15171e; border-color: #c9a400;"));
}
