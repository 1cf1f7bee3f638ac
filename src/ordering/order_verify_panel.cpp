#include "order_verify_panel.h"

#include "order_look.h"
#include "random_code.h"
#include "state/player_state.h"
#include "table/order_basket.h"
#include "upper_case_typing.h"
#include "widgets/touch_button.h"
#include "widgets/touch_theme.h"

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
        {40, 18, 493, 56}, Caption::Label);
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);

    const QFont codeFont = TouchTheme::font(44, true);
    for (int x : {150, 399}) {
        QLabel *quote = orderlook::caption(PnlVerify, QStringLiteral("'"), {x, 78, 24, 70}, Caption::Value);
        quote->setFont(codeFont);
        quote->setAlignment(Qt::AlignCenter);
    }
    LblVerify = orderlook::caption(PnlVerify, QString(), {174, 78, 225, 70}, Caption::Value);
    LblVerify->setObjectName(QStringLiteral("LblVerify"));
    QFont spaced = codeFont;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    LblVerify->setFont(spaced);
    LblVerify->setAlignment(Qt::AlignCenter);
    LblVerify->setStyleSheet(QStringLiteral("color: %1;").arg(TouchTheme::accent().lighter(120).name()));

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
    LblVerify->setText(randomCode(4, Alphabet));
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
