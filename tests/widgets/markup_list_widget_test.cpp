// The markup list as the windows use it: items with their tag, hint and caption, taps on
// rows and on their image buttons delivered as real mouse events, batch filling, and
// finger scrolling that must not turn into taps.
#include "widgets/markup_list_widget.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class MarkupListWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setGeometry(0, 0, 451, 441); // the menu item list of the order panel
        list.setRowHeight(60);
    }

    void fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            list.addItem(QStringLiteral("<html>ITEM %1<br><IND x=\"250\">Rp. %2</html>").arg(i).arg(i * 1000),
                         100 + i, QStringLiteral("hint %1").arg(i), QStringLiteral("key%1").arg(i));
    }

    void tap(QPoint at) { QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at); }

    MarkupListWidget list;
};

TEST_F(MarkupListWidgetTest, KeepsTagHintAndCaptionOfEachItem)
{
    list.addItem(QStringLiteral("ALL"), 0);
    list.addItem(QStringLiteral("<html>TITLE<IND x=\"350\">ARTIST</html>"), 1021, QStringLiteral("1021"));
    list.addItem(QStringLiteral("<html>T - A</html>"), 7, QStringLiteral("1021"), QStringLiteral("K3Y9ZQ"));

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(1), QStringLiteral("<html>TITLE<IND x=\"350\">ARTIST</html>"));
    EXPECT_EQ(list.plainText(1), QStringLiteral("TITLE\tARTIST"));
    EXPECT_EQ(list.tag(0), 0);
    EXPECT_EQ(list.tag(1), 1021);
    EXPECT_EQ(list.hint(1), QStringLiteral("1021"));
    EXPECT_EQ(list.caption(1), QString());
    EXPECT_EQ(list.tag(2), 7);
    EXPECT_EQ(list.caption(2), QStringLiteral("K3Y9ZQ"));

    // Asking past either end gives nothing rather than another item's data.
    EXPECT_EQ(list.tag(3), 0);
    EXPECT_EQ(list.hint(-1), QString());
    EXPECT_EQ(list.plainText(99), QString());
}

TEST_F(MarkupListWidgetTest, TapSelectsTheRowAndButtonReportsItsOwnRow)
{
    fill(12); // taller than the list: later rows need scrolling
    list.setImageButtonVisible(true);
    QSignalSpy items(&list, &MarkupListWidget::itemClicked);
    QSignalSpy buttons(&list, &MarkupListWidget::imageButtonClicked);

    tap(list.itemRect(2).center() - QPoint(100, 0));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).at(0).toInt(), 2);
    EXPECT_EQ(list.currentIndex(), 2);

    tap(list.imageButtonRect(4).center());
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.at(0).at(0).toInt(), 4);
    EXPECT_EQ(items.size(), 1) << "a button tap is not also a row tap";
    EXPECT_EQ(list.currentIndex(), 2) << "the button leaves the selection to its handler";

    // After scrolling, the rows under the finger are later ones.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    const int last = list.count() - 1;
    ASSERT_TRUE(list.viewport()->rect().contains(list.imageButtonRect(last).center()));
    tap(list.imageButtonRect(last).center());
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(1).at(0).toInt(), last);
    EXPECT_EQ(list.indexAt(list.itemRect(last).center()), last);

    // Below the last row there is no item to tap.
    list.clear();
    fill(2);
    tap(QPoint(100, list.itemRect(1).bottom() + 40));
    EXPECT_EQ(items.size(), 1);
}

TEST_F(MarkupListWidgetTest, WithoutButtonsTheRightEndIsPartOfTheRow)
{
    fill(3);
    QSignalSpy items(&list, &MarkupListWidget::itemClicked);
    QSignalSpy buttons(&list, &MarkupListWidget::imageButtonClicked);
    EXPECT_TRUE(list.imageButtonRect(1).isNull());

    tap(QPoint(list.itemRect(1).right() - 5, list.itemRect(1).center().y()));
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(buttons.size(), 0);
}

TEST_F(MarkupListWidgetTest, BatchFillIsLaidOutAndDrawnOnce)
{
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    list.show();
    QCoreApplication::processEvents();
    QSignalSpy counts(&list, &MarkupListWidget::countChanged);

    // Rows added one by one outside a batch: each is laid out and drawn.
    counter.paints = 0;
    for (int i = 0; i < 3; ++i) {
        list.addItem(QStringLiteral("<html>Pop %1</html>").arg(i), i);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 3);
    EXPECT_EQ(counts.size(), 3);

    // The same inside a batch, even with the event loop running between rows (as when a
    // worker's rows arrive): nothing until the end, then one layout pass and one paint.
    counter.paints = 0;
    counts.clear();
    {
        MarkupListWidget::Batch batch(list);
        list.clear();
        for (int i = 0; i < 40; ++i) {
            list.addItem(QStringLiteral("<html>Rock %1</html>").arg(i), i);
            QCoreApplication::processEvents();
        }
        list.setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, 0);
        EXPECT_EQ(counts.size(), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.at(0).at(0).toInt(), 40);
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 40 * 60 - 441);

    // Brackets nest: only the outermost end draws.
    counter.paints = 0;
    list.beginUpdate();
    list.beginUpdate();
    list.addItem(QStringLiteral("x"));
    list.endUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    list.endUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(MarkupListWidgetTest, SelectionStaysInsideTheList)
{
    fill(12);
    QSignalSpy changes(&list, &MarkupListWidget::currentIndexChanged);

    list.setCurrentIndex(10);
    EXPECT_EQ(list.currentIndex(), 10);
    // A selected row is scrolled into view.
    EXPECT_TRUE(list.viewport()->rect().contains(list.itemRect(10)));

    list.setCurrentIndex(12);
    list.setCurrentIndex(-5);
    EXPECT_EQ(list.currentIndex(), 10) << "indexes outside the list are ignored";
    list.setCurrentIndex(-1);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(changes.size(), 2);

    list.setCurrentIndex(3);
    list.verticalScrollBar()->setValue(200);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
}

TEST_F(MarkupListWidgetTest, DragScrollsWithoutTappingAndAFlickGlidesToTheEnd)
{
    fill(30);
    QSignalSpy items(&list, &MarkupListWidget::itemClicked);
    QSignalSpy buttons(&list, &MarkupListWidget::imageButtonClicked);
    list.setImageButtonVisible(true);
    QWidget *view = list.viewport();

    // A short drag that ends on the row it started on scrolls a little and taps nothing.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 350));
    QTest::mouseMove(view, QPoint(100, 330), 20);
    QTest::mouseMove(view, QPoint(100, 310), 20);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 310), 300);
    EXPECT_EQ(items.size(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), 20);
    list.verticalScrollBar()->setValue(0);

    // A slow drag upwards: the content follows the finger, the finger rests, no glide.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    for (int y = 290; y >= 100; y -= 10)
        QTest::mouseMove(view, QPoint(100, y), 20);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100), 300);
    const int afterDrag = list.verticalScrollBar()->value();
    EXPECT_GT(afterDrag, 150);
    EXPECT_FALSE(list.isGliding());
    EXPECT_EQ(items.size(), 0);

    // A quick flick that starts on an image button: no button tap, and the glide carries
    // the list on until it reaches the end and stops there.
    const QPoint button = list.imageButtonRect(list.indexAt(QPoint(100, 300))).center();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, button);
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(view, button - QPoint(0, 40 * i), 10);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, button - QPoint(0, 200), 5);
    EXPECT_EQ(buttons.size(), 0);
    ASSERT_TRUE(list.isGliding());
    const int released = list.verticalScrollBar()->value();
    int steps = 0;
    while (list.glideStep() && steps < 1000)
        ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_GT(list.verticalScrollBar()->value(), released);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());

    // A finger that lands on a gliding list only stops it; that press is not a tap.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(view, QPoint(100, 100 + 40 * i), 10);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300), 5);
    ASSERT_TRUE(list.isGliding());
    list.glideStep();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    EXPECT_FALSE(list.isGliding());
    EXPECT_EQ(items.size(), 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    EXPECT_EQ(items.size(), 1);
}

} // namespace
