// The gadget at a desktop's scale: every designed size is logical, positions stay device pixels.
#include <gtest/gtest.h>

#include "tests/behaviour/GadgetRig.h"

namespace {

const PixelRect k4k{0, 0, 3840, 2160};

TEST(DesktopScale, TwiceTheScaleOpensTwiceAsLargeCentredAndSnapsFromTwiceAsFar)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{k4k}, 0};
    rig.Desktop.WindowScale = 2.0;
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // Two cores give a logical window of 230 x 390, doubled here to 460 x 780; centring leaves
    // (3840 - 460) / 2 = 1690 on the left and (2160 - 780) / 2 = 690 above.
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{1690, 690, 460, 780}));
    EXPECT_EQ(rig.Desktop.Gauges[1].Cell, (PixelRect{0, 340, 460, 340}));
    // A gauge's own scale follows the Normal or Small choice alone; the desktop's factor shows in
    // the cell size instead.
    EXPECT_EQ(rig.Desktop.Gauges[1].Scale, 1.0);

    // 20 logical pixels are 40 device pixels.
    rig.DragCornerTo(30, 500);
    EXPECT_EQ(rig.Desktop.Window.Left, 0);
    // The right edge stops 39 pixels short of the monitor's, just within reach. An unscaled reach
    // of 20 would snap neither this drag nor the one to 30.
    rig.DragCornerTo(3840 - 460 - 39, 500);
    EXPECT_EQ(rig.Desktop.Window.Left, 3840 - 460);
    rig.DragCornerTo(41, 500);
    EXPECT_EQ(rig.Desktop.Window.Left, 41);
    // Small is half of the scaled size.
    rig.Choose(MenuItem::Small);
    EXPECT_EQ(rig.Desktop.Window.Width, 230);
    EXPECT_EQ(rig.Desktop.Window.Height, 50 + 2 * 170);
}

TEST(DesktopScale, SavedPlaceIsInDevicePixels)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{k4k}, 0};
    rig.Desktop.WindowScale = 2.0;
    GaugeSettings saved;
    saved.WindowLeft = 1000;
    saved.WindowTop = 600;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // Were the saved corner taken as logical, it would double to 2000, 1200.
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{1000, 600, 460, 780}));
    rig.DragCornerTo(1200, 700);
    GaugeSettings kept;
    ASSERT_TRUE(rig.Storage->File.has_value());
    ASSERT_TRUE(DecodeSettings(*rig.Storage->File, kept));
    // The drag alone has saved this, with no Exit; the corner is not halved to 600, 350 on the way
    // out.
    EXPECT_EQ(kept.WindowLeft, 1200);
    EXPECT_EQ(kept.WindowTop, 700);
}

TEST(DesktopScale, AScaleChangeLaysOutAndDrawsEverythingAnewWhereTheDesktopSays)
{
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{PixelRect{0, 0, 1920, 1080}, PixelRect{1920, 0, 3840, 2160}}, 0};
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(40);
    rig.TickToCycleEnd();
    // Four seconds at the default 10 frames a second let the needles settle on the steady load.
    rig.Tick(40);
    ASSERT_EQ(rig.Desktop.GaugeSets, 1);
    const int gaugeBuilds = rig.Desktop.Count("BuildGauge");

    // ScaleChanged is handed only a rectangle, so the desktop must report the new scale before the
    // call.
    rig.Desktop.WindowScale = 2.0;
    rig.Behaviour().ScaleChanged(PixelRect{2500, 300, 460, 780});
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{2500, 300, 460, 780}));
    EXPECT_EQ(rig.Desktop.GaugeSets, 2);
    EXPECT_EQ(rig.Desktop.Count("BuildGauge"), gaugeBuilds + 2);
    EXPECT_EQ(rig.Desktop.Gauges[1].Cell, (PixelRect{0, 340, 460, 340}));
    // The fresh gauges are told their needles and usage readouts again, though the load stands still.
    rig.TickToCycleEnd();
    rig.Tick();
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) {
        EXPECT_GT(gauge.NeedleDraws, 0);
        EXPECT_GT(gauge.Readouts, 0);
    }

    // Without a suggestion the window keeps its corner.
    rig.Desktop.WindowScale = 1.0;
    rig.Behaviour().ScaleChanged(std::nullopt);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{2500, 300, 230, 390}));
}

}  // namespace
