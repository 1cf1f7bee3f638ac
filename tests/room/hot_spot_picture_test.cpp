// The standby background's hot spots light up under the pointer and when pressed.
#include "room/hot_spot_picture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The hexagon spans x 20 to 100 and y 10 to 70, so (22, 12) is inside its bounding box but left of
// the slanted edge from (20, 40) to (40, 10), which crosses y 12 near x 38.7.
TEST(HotSpotPicture, HotSpotsFollowThePointerAndThePress)
{
    HotSpotPicture picture;
    picture.resize(400, 300);
    picture.addHotSpot(QStringLiteral("scan"),
                       QPolygon({{40, 10}, {80, 10}, {100, 40}, {80, 70}, {40, 70}, {20, 40}}));
    // A spot with an empty name still takes the next index, 1.
    picture.addHotSpot(QString(), QPolygon(QRect(200, 200, 10, 10)));
    picture.show();

    // A corner of the bounding box outside the polygon is not the hot spot.
    QTest::mouseMove(&picture, QPoint(22, 12));
    EXPECT_EQ(picture.hoveredSpot(), -1);
    QTest::mouseMove(&picture, QPoint(60, 40));
    EXPECT_EQ(picture.hoveredSpot(), 0);

    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(picture.pressedSpot(), 0);
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(60, 40));
    // Releasing clears only the pressed spot; the pointer is still over spot 0.
    EXPECT_EQ(picture.pressedSpot(), -1);
    EXPECT_EQ(picture.hoveredSpot(), 0);

    // A press with no move before it also sets the hovered spot.
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(205, 205));
    EXPECT_EQ(picture.pressedSpot(), 1);
    EXPECT_EQ(picture.hoveredSpot(), 1);
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(205, 205));

    // This point lies outside both spots.
    QTest::mouseMove(&picture, QPoint(300, 100));
    EXPECT_EQ(picture.hoveredSpot(), -1);
}

TEST(HotSpotPicture, AMissingPictureKeepsTheDrawnBackground)
{
    HotSpotPicture picture;
    // The path does not exist, so loading fails and no picture is held.
    EXPECT_FALSE(picture.setPicture(QStringLiteral("/nonexistent/standby.png")));
    EXPECT_FALSE(picture.hasPicture());
}

} // namespace
