// Every sentence the order panels can show a guest, in the box they show it in, over a
// 1280 x 768 window: the box lies on the screen, the sentence is not cut off, and there
// is one button, which closes the box.
#include "ordering/guest_messages.h"
#include "ordering/message_dialog.h"
#include "qt_print.h"
#include "widgets/touch_button.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MessageDialog, EveryGuestSentenceFitsItsBoxOnTheTabletScreen)
{
    // The host window is sized and exposed, so the box has a real on-screen parent to be measured
    // against.
    QWidget window;
    window.setGeometry(0, 0, 1280, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString sentences[] = {
        guestmessage::NotCheckedIn,    guestmessage::orderSent(QStringLiteral("RO2612120007")),
        guestmessage::OrderNotSent,    guestmessage::OrderUnconfirmed,
        guestmessage::OrdersFullToday, guestmessage::ServerBusy,
        guestmessage::MenuNotLoaded,   guestmessage::OperatorCallFailed,
    };
    for (const QString &sentence : sentences) {
        SCOPED_TRACE(sentence.toStdString());
        // A QPointer is used so that the box's deletion after the button click can be observed.
        QPointer<MessageDialog> box = MessageDialog::open(&window, sentence);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.data()));

        EXPECT_TRUE(box->isModal());
        // frameGeometry includes the window frame, so the whole box, decorations too, must lie
        // inside the window.
        EXPECT_TRUE(window.geometry().contains(box->frameGeometry())) << "the box leaves the screen";
        const QLabel *text = box->message;
        EXPECT_EQ(text->text(), sentence);
        const QRect room = text->contentsRect();
        // This is the rectangle the sentence needs when wrapped and centred within the label's
        // contents rect; it must fit inside that rect.
        const QRect needed =
            text->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, sentence);
        EXPECT_TRUE(room.contains(needed))
            << "the sentence is cut off: it needs " << needed.width() << " x " << needed.height()
            << ", the box gives " << room.width() << " x " << room.height();
        // Wrapped without centring, the text may take at most three line spacings of height.
        EXPECT_LE(text->fontMetrics().boundingRect(room, Qt::TextWordWrap, sentence).height(),
                  3 * text->fontMetrics().lineSpacing())
            << "more than three lines is not a short sentence";

        const auto buttons = box->findChildren<QAbstractButton *>();
        ASSERT_EQ(buttons.size(), 1);
        // The button's geometry is relative to the box, so it is moved by the box's top-left into
        // the same coordinates before the containment check.
        EXPECT_TRUE(box->geometry().contains(buttons[0]->geometry().translated(box->geometry().topLeft())));
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QTest::qWait(0);
        // qWait(0) lets the click's queued work run, and deferred deletes are flushed so that a
        // box removed by deleteLater is gone before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << "the button does not close the box";
    }
}

} // namespace
