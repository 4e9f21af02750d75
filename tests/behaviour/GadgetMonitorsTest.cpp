// The gadget on a desktop of several monitors: the monitor the window is on is its screen.
#include <gtest/gtest.h>

#include "tests/behaviour/GadgetRig.h"

namespace {

const PixelRect kLeft{0, 0, 1920, 1080};
const PixelRect kRight{1920, 0, 1920, 1080};

GaugeSettings OnDisk(const GadgetRig& rig)
{
    GaugeSettings kept;
    EXPECT_TRUE(rig.Storage->File.has_value());
    if (rig.Storage->File) EXPECT_TRUE(DecodeSettings(*rig.Storage->File, kept));
    return kept;
}

TEST(SeveralMonitors, FirstStartOnThePrimaryAndDragsSnapToTheSecondsEdges)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{kLeft, kRight}, 0};
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{845, 345, 230, 390}));

    rig.DragCornerTo(1920 + 10, 300);
    EXPECT_EQ(rig.Desktop.Window.Left, 1920);
    EXPECT_EQ(OnDisk(rig).WindowLeft, 1920);

    rig.DragCornerTo(3840 - 230 - 10, 300);
    EXPECT_EQ(rig.Desktop.Window.Left, 3610);
    EXPECT_EQ(OnDisk(rig).WindowLeft, 3610);
    EXPECT_EQ(OnDisk(rig).WindowTop, 300);
}

TEST(SeveralMonitors, FirstStartCentresOnAPrimaryRightOfTheOther)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{kLeft, kRight}, 1};
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{1920 + 845, 345, 230, 390}));
}

TEST(SeveralMonitors, TheLayoutFitsTheMonitorTheWindowIsOn)
{
    // A low second monitor: eight gauges of 170 rows go two to a column there, four on the primary.
    GadgetRig rig(8);
    rig.Desktop.MonitorSetup = MonitorSet{{kLeft, PixelRect{1920, 0, 1920, 400}}, 0};
    GaugeSettings saved;
    saved.WindowLeft = 2000;
    saved.WindowTop = 0;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Behaviour().Layout().RowCount, 2);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{2000, 0, 4 * 230, 50 + 2 * 170}));

    // Dragged onto the primary monitor, the next layout fits it.
    rig.DragCornerTo(100, 100);
    rig.Choose(MenuItem::Small);
    rig.Choose(MenuItem::Normal);
    EXPECT_EQ(rig.Behaviour().Layout().RowCount, 4);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{100, 100, 2 * 230, 50 + 4 * 170}));
}

TEST(SeveralMonitors, ACornerOnAMonitorThatIsGoneOpensOnThePrimary)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.WindowLeft = 2500;  // on a second monitor, since unplugged
    saved.WindowTop = 300;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{845, 345, 230, 390}));
    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(OnDisk(rig).WindowLeft, 845);
    EXPECT_EQ(OnDisk(rig).WindowTop, 345);
}

TEST(SeveralMonitors, ACornerOnTheSecondMonitorIsKept)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{kLeft, kRight}, 0};
    GaugeSettings saved;
    saved.WindowLeft = 3000;
    saved.WindowTop = 800;  // hangs off the bottom: moved up onto the monitor
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{3000, 1080 - 390, 230, 390}));
}

}  // namespace
