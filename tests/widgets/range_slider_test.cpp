// The progress slider's rules: minimum 0, refused negatives, clamping to the length, a
// length change that never moves the position, and finger changes told apart.
#include "widgets/range_slider.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(RangeSlider, PositionRules)
{
    // Each case acts on a fresh slider, then checks the length, the position and how many times
    // positionChanged was emitted.
    struct Case
    {
        const char *name;
        std::function<void(RangeSlider &)> act;
        int length;
        int position;
        int changes; // positionChanged emissions
    };
    // Clamping happens only in setPosition. Lowering the length to 100 leaves 200 standing, and
    // 300 set against 245 stays 245 after the length grows to 320. A length of -3 becomes 0, so 7
    // clamps to 0; that equals the start, so nothing is emitted.
    const QList<Case> cases = {
        {"starts at 0 of 1000", [](RangeSlider &) {}, 1000, 0, 0},
        {"a negative position is ignored",
         [](RangeSlider &s) {
             s.setLength(245);
             s.setPosition(100);
             s.setPosition(-1);
         },
         245, 100, 1},
        {"above the length becomes the length",
         [](RangeSlider &s) {
             s.setLength(245);
             s.setPosition(300);
         },
         245, 245, 1},
        {"a shorter length leaves the position above it",
         [](RangeSlider &s) {
             s.setLength(245);
             s.setPosition(200);
             s.setLength(100);
         },
         100, 200, 1},
        {"a longer length does not move it either (answer 7 with 300 of 245, then 320)",
         [](RangeSlider &s) {
             s.setLength(245);
             s.setPosition(300);
             s.setLength(320);
         },
         320, 245, 1},
        {"the same position again is no change",
         [](RangeSlider &s) {
             s.setPosition(5);
             s.setPosition(5);
         },
         1000, 5, 1},
        {"a negative length counts as 0",
         [](RangeSlider &s) {
             s.setLength(-3);
             s.setPosition(7);
         },
         0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RangeSlider slider;
        // sliderMoved is spied next to positionChanged to show that setPosition and setLength
        // never count as finger moves.
        QSignalSpy changes(&slider, &RangeSlider::positionChanged);
        QSignalSpy moved(&slider, &RangeSlider::sliderMoved);
        c.act(slider);
        EXPECT_EQ(slider.length(), c.length);
        EXPECT_EQ(slider.position(), c.position);
        EXPECT_EQ(changes.size(), c.changes);
        EXPECT_EQ(moved.size(), 0) << "the program's changes are not the finger's";
    }
}

// The 722 px track maps pixels 0 to 721 onto 0 to 245. The press at 361 lands near 361/721*245,
// about 122.7, and the move to 2000 clamps at 245.
TEST(RangeSlider, FingerMovesThePositionAndReleasesOnce)
{
    RangeSlider slider;
    slider.resize(722, 34);
    slider.setLength(245);
    QSignalSpy changes(&slider, &RangeSlider::positionChanged);
    QSignalSpy moved(&slider, &RangeSlider::sliderMoved);
    QSignalSpy released(&slider, &RangeSlider::sliderReleased);

    // The thumb jumps to where the finger lands, then follows it, clamped at the ends.
    const int middle = 361;
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(middle, 17));
    EXPECT_TRUE(slider.isSliderDown());
    EXPECT_NEAR(slider.position(), 122, 2);
    QTest::mouseMove(&slider, QPoint(2000, 17));
    EXPECT_EQ(slider.position(), 245);
    EXPECT_EQ(released.size(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(2000, 17));
    EXPECT_FALSE(slider.isSliderDown());
    EXPECT_EQ(released.size(), 1);
    // The press and the move each give one sliderMoved and one positionChanged, and sliderReleased
    // comes only with the release.
    EXPECT_EQ(moved.size(), 2);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 245);

    // The ends of the track are 0 and the length.
    EXPECT_EQ(slider.positionAt(-50), 0);
    EXPECT_EQ(slider.positionAt(0), 0);
    EXPECT_EQ(slider.positionAt(721), 245);
}

TEST(RangeSlider, ChangeHandlerCanSnapTheFingerBack)
{
    // While nothing plays the window puts the slider back to 0 at every change.
    RangeSlider slider;
    slider.resize(722, 34);
    slider.setLength(245);
    // The handler resets the position to 0 on every change. The finger's press and move must not
    // override that, yet the release is still reported once.
    QObject::connect(&slider, &RangeSlider::positionChanged, &slider, [&slider] { slider.setPosition(0); });
    QSignalSpy released(&slider, &RangeSlider::sliderReleased);

    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(500, 17));
    EXPECT_EQ(slider.position(), 0);
    QTest::mouseMove(&slider, QPoint(600, 17));
    EXPECT_EQ(slider.position(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(600, 17));
    EXPECT_EQ(slider.position(), 0);
    EXPECT_EQ(released.size(), 1);
}

} // namespace
