#include <gtest/gtest.h>

#include "linux/wayland/PixelSpace.h"

namespace {

TEST(PixelSpace, ScalesComeInQuarterStepsNeverBelowOne)
{
    const struct {
        double Given;
        double Expected;
    } cases[] = {{0.5, 1.0}, {1.0, 1.0}, {1.1, 1.0}, {1.2, 1.25}, {1.5, 1.5}, {1.87, 1.75}, {2.0, 2.0}, {3.0, 3.0}};
    for (const auto& c : cases) EXPECT_EQ(QuarterStepScale(c.Given), c.Expected) << c.Given;
    // wp_fractional_scale_v1 counts in 120ths.
    EXPECT_EQ(ScaleFromFractional(180), 1.5);
    EXPECT_EQ(ScaleFromFractional(150), 1.25);
    EXPECT_EQ(ScaleFromFractional(0), 1.0);
}

TEST(PixelSpace, ALogicalPlaceSurvivesTheTripThroughTheCoresPixels)
{
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (int logical = -700; logical <= 700; ++logical)
            ASSERT_EQ(ToLogical(ToCorePixels(logical, scale), scale), logical) << scale;
    }
    EXPECT_EQ(ToCorePixels(525, 1.0), 525);
    EXPECT_EQ(ToCorePixels(1500, 2.0), 3000);
}

TEST(PixelSpace, MonitorsAreTheOutputsTimesTheScaleWithNeighboursStillTouching)
{
    // Side by side, the second starting where the first ends.
    const std::vector<PixelRect> outputs{{0, 0, 1280, 800}, {1280, 0, 800, 600}};
    const MonitorSet one = CoreMonitors(outputs, 1.0);
    EXPECT_EQ(one.Areas, outputs);
    EXPECT_EQ(one.Primary, 0);

    const MonitorSet twice = CoreMonitors(outputs, 2.0);
    EXPECT_EQ(twice.Areas[1], (PixelRect{2560, 0, 1600, 1200}));

    // At 1.25 an odd edge is rounded once, so the seam is shared, not a gap or an overlap.
    const MonitorSet odd = CoreMonitors({{0, 0, 1001, 700}, {1001, 0, 640, 480}}, 1.25);
    EXPECT_EQ(odd.Areas[0].Right(), odd.Areas[1].Left);
}

TEST(PixelSpace, TheOutputHoldingMostOfTheWindowIsItsOutput)
{
    const std::vector<PixelRect> outputs{{0, 0, 1280, 800}, {1280, 0, 800, 600}};
    const struct {
        PixelRect Window;
        int Expected;
    } cases[] = {
        {{525, 205, 230, 390}, 0},   // wholly on the first
        {{1200, 100, 230, 390}, 1},  // mostly on the second
        {{1165, 100, 230, 390}, 0},  // an even split goes to the earlier one
        {{3000, 100, 230, 390}, 0},  // on none: the first
    };
    for (const auto& c : cases) EXPECT_EQ(OutputHolding(outputs, c.Window), c.Expected) << c.Window.Left;
    EXPECT_EQ(OutputHolding({}, {0, 0, 10, 10}), -1);
}

TEST(PixelSpace, MarginsAreThePlaceFromTheOutputsCorner)
{
    EXPECT_EQ(MarginsFor(525, 205, {0, 0, 1280, 800}), (SurfaceMargins{525, 205}));
    EXPECT_EQ(MarginsFor(1500, 100, {1280, 0, 800, 600}), (SurfaceMargins{220, 100}));
    // An output left of and above the first: its logical position is negative.
    EXPECT_EQ(MarginsFor(-900, -300, {-1024, -768, 1024, 768}), (SurfaceMargins{124, 468}));
}

TEST(PixelSpace, ABufferIsNeverEnlargedByTheCompositorWhereItCanBeHelped)
{
    const struct {
        int Width;
        int Height;
        double Scale;
        bool Viewporter;
        SurfaceScaling Expected;
    } cases[] = {
        {230, 390, 1.0, true, {230, 390, 1, true}},
        {460, 780, 2.0, true, {230, 390, 1, true}},
        {288, 488, 1.25, true, {231, 391, 1, true}},  // 230.4 x 390.4: the last pixels are kept
        {460, 780, 2.0, false, {230, 390, 2, false}},
        {461, 780, 2.0, false, {461, 780, 1, false}},  // no whole scale fits: shown as it is
        {345, 585, 1.5, false, {345, 585, 1, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScalingFor(c.Width, c.Height, c.Scale, c.Viewporter), c.Expected) << c.Width << " at " << c.Scale;
}

}  // namespace
