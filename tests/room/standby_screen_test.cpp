// The standby screen's parts where the guest expects them.
#include "room/hot_spot_picture.h"
#include "room_fixture.h"
#include "widgets/numeric_keypad.h"

#include <QLabel>

namespace {

using StandbyScreenLayout = RoomFixture;

TEST_F(StandbyScreenLayout, PartsLieAtTheirPlacesOverTheBackgroundPicture)
{
    StandbyScreen &standby = *window->standby;
    EXPECT_EQ(standby.pnlStanby->geometry(), QRect(0, 0, 1280, 768));
    EXPECT_EQ(standby.edtscan->geometry(), QRect(978, 523, 211, 36));
    EXPECT_EQ(standby.AdvSmoothTouchKeyBoard1->geometry(), QRect(840, 124, 372, 342));
    EXPECT_EQ(standby.AdvSmoothButton5->geometry(), QRect(856, 590, 356, 121));
    EXPECT_EQ(standby.AdvSmoothButton5->text(), QStringLiteral("START"));
    EXPECT_EQ(standby.lblUserNow->geometry(), QRect(36, 27, 167, 20));
    EXPECT_EQ(standby.edtscan->alignment(), Qt::AlignCenter);

    // The picture comes from the run folder, at the window's size.
    HotSpotPicture &background = *standby.hotstart;
    EXPECT_TRUE(background.hasPicture());
    EXPECT_EQ(background.geometry(), QRect(0, 0, 1280, 768));
    ASSERT_EQ(background.hotSpotCount(), 5);
    EXPECT_EQ(background.hotSpotName(0), QStringLiteral("start"));
    EXPECT_EQ(background.hotSpotBounds(0), QRect(862, 594, 340, 112));
    EXPECT_EQ(background.hotSpotName(1), QStringLiteral("scan"));
    EXPECT_EQ(background.hotSpotBounds(1), QRect(861, 509, 92, 67));
    for (int mark = 2; mark < 5; ++mark) {
        EXPECT_TRUE(background.hotSpotName(mark).isEmpty());
        EXPECT_EQ(background.hotSpotBounds(mark).size(), QSize(10, 10));
    }
    // START covers its hot spot, so a press there reaches the button.
    EXPECT_TRUE(standby.AdvSmoothButton5->geometry().contains(background.hotSpotBounds(0)));
}

} // namespace
