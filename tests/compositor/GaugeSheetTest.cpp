// All the gauges of a window on one target: the first frame and any rearrangement draw the
// whole target, later frames only what their gauges changed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "compositor/GaugeSheet.h"
#include "tests/compositor/CountingAllocator.h"
#include "tests/compositor/TestArt.h"

namespace {

// Checks which rectangles a sheet of gauges reports for each frame and what it writes into the
// window's pixels. The constructor sets the target, the gauges and the number shown, then renders
// once, so a test starts with the first frame drawn and its rectangles in changed. Further renders
// reuse that list.
struct Sheet {
    std::vector<std::uint32_t> window = std::vector<std::uint32_t>(480 * 200, 0x12345678u);
    GaugeSheet sheet{4};
    ChangedRects changed{16};

    Sheet()
    {
        // The view shares the window's memory; rows are 480 pixels apart but 470 wide, leaving ten
        // columns that must keep their fill.
        sheet.SetTarget(Picture::View(window.data(), 470, 200, 480));
        // Cells fill column by column: gauge 1 at (0, 85), gauge 2 at (115, 0), gauge 3 at (115,
        // 85).
        for (int i = 0; i < 4; ++i)
            SetUpGauge(sheet.Gauge(i), 0.5, 60.0f, (i / 2) * 115, (i % 2) * 85);
        sheet.SetShownCount(3);
        sheet.Render(changed);
    }
};

TEST(GaugeSheet, TheFirstFrameDrawsTheWholeWindow)
{
    Sheet s;
    ASSERT_EQ(s.changed.Count(), 1u);
    EXPECT_EQ(s.changed[0], (PixelRect{0, 0, 470, 200}));
    EXPECT_EQ(s.window[0], Art().dial.Half().Pixel(0, 0)) << "gauge 0";
    EXPECT_EQ(s.window[115 + 85 * 480], 0xff000000u) << "gauge 3 is not shown: background";
    EXPECT_EQ(s.window[300 + 190 * 480], 0xff000000u) << "no gauge there: background";
    EXPECT_EQ(s.window[475], 0x12345678u) << "past the view's width the window is not touched";
}

TEST(GaugeSheet, LaterFramesListWhatTheirGaugesChanged)
{
    Sheet s;
    // Nothing changed since the constructor's frame, so its rectangle must be gone from the list.
    s.sheet.Render(s.changed);
    EXPECT_TRUE(s.changed.IsEmpty());
    s.sheet.Gauge(2).SetAngle(-30.0f);
    s.sheet.Gauge(3).SetAngle(-30.0f);  // not shown
    s.sheet.Render(s.changed);
    ASSERT_FALSE(s.changed.IsEmpty());
    for (const PixelRect& r : s.changed)
        EXPECT_TRUE((PixelRect{115, 0, 115, 85}).Contains(r));
}

TEST(GaugeSheet, AMovedGaugeOrANewTargetDrawsEverythingAfresh)
{
    Sheet s;
    s.sheet.Gauge(1).SetCell(230, 0);
    s.sheet.Render(s.changed);
    ASSERT_EQ(s.changed.Count(), 1u);
    EXPECT_EQ(s.changed[0], (PixelRect{0, 0, 470, 200}));
    EXPECT_EQ(s.window[85 * 480], 0xff000000u) << "the old place shows background";

    // Same memory and row step, smaller view: the new target alone forces a whole frame.
    s.sheet.SetTarget(Picture::View(s.window.data(), 200, 100, 480));
    s.sheet.Render(s.changed);
    ASSERT_EQ(s.changed.Count(), 1u);
    EXPECT_EQ(s.changed[0], (PixelRect{0, 0, 200, 100}));
}

TEST(GaugeSheet, RefusesGaugesItDoesNotHold)
{
    GaugeSheet sheet(2);
    EXPECT_THROW(sheet.Gauge(2), std::out_of_range);
    EXPECT_THROW(sheet.Gauge(-1), std::out_of_range);
    EXPECT_THROW(sheet.SetShownCount(3), std::out_of_range);
    EXPECT_THROW(GaugeSheet(-1), std::invalid_argument);
}

TEST(GaugeSheet, AFrameOfMovingGaugesAllocatesNothing)
{
    Sheet s;
    // Counted after the constructor, whose own allocations are allowed.
    const std::uint64_t before = AllocationsSoFar();
    for (int i = 0; i < 100; ++i) {
        // Angles fall from 60 to 60 - 1.1 x 101 = -51.1 degrees, so every shown needle moves each
        // frame.
        for (int g = 0; g < 3; ++g)
            s.sheet.Gauge(g).SetAngle(60.0f - 1.1f * static_cast<float>(i + g));
        s.sheet.Render(s.changed);
    }
    EXPECT_EQ(AllocationsSoFar(), before);
}

} // namespace
