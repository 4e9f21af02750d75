// One gauge cell drawn by what changed: what a frame draws and lists, that the result is the
// gauge drawn whole, the face's own parts, bad set-up refused, and no allocation once set up.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "compositor/GaugeCell.h"
#include "compositor/PictureOps.h"
#include "tests/compositor/CountingAllocator.h"
#include "tests/compositor/TestArt.h"

namespace {

// Checks a gauge that redraws only what changed by comparing it, pixel for pixel, with a second
// gauge drawn in one go. Frame owns a gauge with its target and draws the first frame while being
// built, so its Render reports only what later setter calls caused. DrawnWhole makes the reference
// from the same set-up at the same place, on a target of the same size and colour. Further tests
// cover refused arguments, clipping at the target's edge, the list of changed rectangles and
// allocation counts.
constexpr std::uint32_t Untouched = 0xff00ff00u;

// A target bigger than the cell, filled with a colour no gauge draws, and the cell at (20, 10).
struct Frame {
    GaugeCell Gauge;
    Picture Target{300, 220};
    ChangedRects Changed{8};

    Frame(double scale, float angle)
    {
        Target.Fill(Untouched);
        SetUpGauge(Gauge, scale, angle, 20, 10);
        Gauge.Render(Target, &Changed);
    }

    // Renders and returns the spans it drew; every pixel outside them must keep what it had,
    // and the listed rectangle must hold them all.
    std::vector<RowSpan> Render()
    {
        const Picture before = Target;
        Changed.Clear();
        Gauge.Render(Target, &Changed);
        const std::vector<RowSpan> spans(Gauge.Drawn().All().begin(), Gauge.Drawn().All().end());
        // A mask the size of the target: the spans are painted as 1, and a pixel still 0 was not
        // drawn. This counts on a new Picture starting out as zeros.
        Picture drawn(Target.Width(), Target.Height());
        for (const RowSpan& s : spans) {
            EXPECT_TRUE(Changed.Bounds().Contains(s.Rect()));
            drawn.Fill(1, s.Rect());
        }
        for (int y = 0; y < Target.Height(); ++y)
            for (int x = 0; x < Target.Width(); ++x)
                if (drawn.Pixel(x, y) == 0) {
                    EXPECT_EQ(Target.Pixel(x, y), before.Pixel(x, y)) << "drawn outside the spans at " << x << "," << y;
                }
        return spans;
    }
};

// The rectangle around spans.
PixelRect Around(const std::vector<RowSpan>& spans)
{
    // Starts from an empty rectangle, which United has to pass over, or the result would stretch
    // to the corner at 0, 0. No spans give the empty rectangle back.
    PixelRect all;
    for (const RowSpan& s : spans) all = all.United(s.Rect());
    return all;
}

// The same gauge drawn whole from nothing, for comparing with one drawn change by change.
Picture DrawnWhole(const GaugeCell& like, const BandPictures& band, double scale, float angle,
    const Picture* labelPart = nullptr, PixelRect labelArea = {})
{
    // A new gauge has nothing on the target yet, so its single Render call draws the entire cell.
    // Band and label have to be set before that call to be part of it.
    GaugeCell gauge;
    SetUpGauge(gauge, scale, angle, 20, 10);
    gauge.SetBand(band);
    if (labelPart) {
        CopyOpaque(*labelPart, labelPart->Rect(), gauge.FacePart(labelArea), 0, 0);
        gauge.FacePartChanged(labelArea);
    }
    Picture target(300, 220);
    target.Fill(Untouched);
    gauge.Render(target, nullptr);
    (void)like;
    return target;
}

TEST(GaugeCell, TheFirstFrameDrawsTheWholeCell)
{
    for (const double scale : {1.0, 0.5}) {
        Frame frame(scale, 60.0f);
        ASSERT_EQ(frame.Changed.Count(), 1u);
        EXPECT_EQ(frame.Changed[0], (PixelRect{20, 10, scale == 1.0 ? 230 : 115, scale == 1.0 ? 170 : 85}));
        EXPECT_EQ(frame.Target.Pixel(19, 10), Untouched);
        EXPECT_EQ(frame.Target.Pixel(20, 10), (scale == 1.0 ? Art().Dial.Full() : Art().Dial.Half()).Pixel(0, 0));
    }
}

TEST(GaugeCell, AnUnchangedGaugeDrawsNothing)
{
    Frame frame(1.0, 12.0f);
    // Both setters are given what the gauge already holds, and that must not count as a change.
    frame.Gauge.SetAngle(12.0f);
    frame.Gauge.SetBand(Art().Gray);
    EXPECT_TRUE(frame.Render().empty());
}

struct MoveCase {
    float From;
    float To;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.From << " to " << c.To << " degrees"; }

class NeedleMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(NeedleMove, DrawsOnlyAroundTheOldAndNewBoxesWhatDrawingThemWholeGives)
{
    const MoveCase c = GetParam();
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        Frame frame(scale, c.From);
        const PixelRect oldBox = frame.Gauge.NeedleBox();
        frame.Gauge.SetAngle(c.To);
        const PixelRect newBox = frame.Gauge.NeedleBox();
        const std::vector<RowSpan> spans = frame.Render();
        ASSERT_FALSE(spans.empty());
        // The bound is the one rectangle around both boxes, so a long move such as 60 to 0 degrees
        // also takes in the ground between them. Exact pixels are left to the comparison below.
        for (const RowSpan& s : spans) EXPECT_TRUE(oldBox.United(newBox).Contains(s.Rect()));
        PointF where;
        EXPECT_TRUE(SamePixels(frame.Target, DrawnWhole(frame.Gauge, Art().Gray, scale, c.To), &where))
            << where.X << "," << where.Y;
    }
}

// Two small steps, one of them across upright, two long swings, and a tenth of a degree, which
// must still draw something because the test asserts that the spans are not empty.
INSTANTIATE_TEST_SUITE_P(Angles, NeedleMove,
    ::testing::Values(MoveCase{60.0f, 58.8f}, MoveCase{0.5f, -0.5f}, MoveCase{60.0f, 0.0f}, MoveCase{-12.0f, 30.0f},
        MoveCase{0.0f, 0.1f}));

TEST(GaugeCell, ABandChangeRedrawsNeedleAndHub)
{
    Frame frame(1.0, -24.0f);
    frame.Gauge.SetBand(Art().Red);
    const std::vector<RowSpan> spans = frame.Render();
    // The whole hub, in a new colour, and the needle where it shows.
    long long hubPixels = 0;
    // Adds up the hub pixels under each span. A gap would leave the sum short of the hub box's
    // area and overlapping spans would count pixels twice; either alone breaks the equality.
    for (const RowSpan& s : spans) hubPixels += s.Rect().Intersected(frame.Gauge.HubBox()).Area();
    EXPECT_EQ(hubPixels, frame.Gauge.HubBox().Area());
    EXPECT_TRUE(frame.Gauge.NeedleBox().United(frame.Gauge.HubBox()).Contains(Around(spans)));
    EXPECT_TRUE(SamePixels(frame.Target, DrawnWhole(frame.Gauge, Art().Red, 1.0, -24.0f)));
}

TEST(GaugeCell, AFacePartShowsAtBothSizesWhenItHasChanged)
{
    const PixelRect area{161, 117, 57, 27};
    Picture label(area.Width, area.Height);
    label.Fill(0xff989898u);
    label.Fill(0xff101010u, PixelRect{5, 5, 11, 13});
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        Frame frame(scale, 60.0f);
        Picture& part = frame.Gauge.FacePart(area);
        EXPECT_EQ(part.Pixel(0, 0), Art().Dial.Full().Pixel(161, 117)) << "a new part starts as the dial";
        EXPECT_EQ(&frame.Gauge.FacePart(area), &part) << "asking again hands back the same part";
        CopyOpaque(label, label.Rect(), part, 0, 0);
        EXPECT_TRUE(frame.Render().empty()) << "nothing shows until the part is said to have changed";
        frame.Gauge.FacePartChanged(area);
        const std::vector<RowSpan> spans = frame.Render();
        // At half size the area is rounded outwards to whole pixels: left 161 / 2 = 80.5 becomes
        // 80, top 117 / 2 = 58.5 becomes 58, right is 218 / 2 = 109 and bottom 144 / 2 = 72, which
        // gives 29 by 14.
        EXPECT_EQ(Around(spans), scale == 1.0 ? area.Translated(20, 10) : (PixelRect{80 + 20, 58 + 10, 29, 14}));
        EXPECT_TRUE(SamePixels(frame.Target, DrawnWhole(frame.Gauge, Art().Gray, scale, 60.0f, &label, area)));
        // At half size the part shows as the whole face, part and all, shrunk.
        if (scale == 0.5) {
            const Picture half = HalfSize(frame.Gauge.Face());
            for (int y = 58; y < 72; ++y)
                for (int x = 80; x < 109; ++x)
                    ASSERT_EQ(frame.Target.Pixel(x + 20, y + 10), half.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(GaugeCell, BadSetUpIsRefused)
{
    GaugeCell gauge;
    EXPECT_THROW(gauge.FacePart(PixelRect{0, 0, 10, 10}), std::invalid_argument) << "no face yet";
    EXPECT_THROW(gauge.SetScale(0.75), std::invalid_argument);
    gauge.SetFace(Art().Dial);
    EXPECT_THROW(gauge.FacePart(PixelRect{225, 0, 10, 10}), std::invalid_argument) << "off the face";
    EXPECT_THROW(gauge.FacePart(PixelRect{0, 0, 0, 10}), std::invalid_argument) << "empty";
    gauge.FacePart(PixelRect{0, 117, 60, 27});
    EXPECT_THROW(gauge.FacePart(PixelRect{50, 120, 20, 10}), std::invalid_argument) << "overlapping a part";
    EXPECT_THROW(gauge.FacePartChanged(PixelRect{100, 20, 5, 5}), std::invalid_argument) << "no part there";
    EXPECT_DOUBLE_EQ(gauge.Scale(), 1.0) << "a refused scale leaves the old one";
    EXPECT_THROW(gauge.SetAngle(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(gauge.SetHubLocation(RectF{93.0, 116.0, -44.0, 44.0}), std::invalid_argument);
    EXPECT_FLOAT_EQ(gauge.Angle(), 60.0f) << "a refused angle leaves the old one";
}

TEST(GaugeCell, ACellHangingOffTheTargetIsDrawnWhereItShows)
{
    GaugeCell gauge;
    SetUpGauge(gauge, 1.0, 0.0f, 150, -40);
    Picture target(300, 100);
    ChangedRects changed(8);
    gauge.Render(target, &changed);
    ASSERT_EQ(changed.Count(), 1u);
    // The cell would cover x 150 to 380 and y -40 to 130; cut to the 300 by 100 target, that
    // leaves 150 by 100. Forty rows fall off the top, so the target's first row shows the dial's
    // row 40.
    EXPECT_EQ(changed[0], (PixelRect{150, 0, 150, 100}));
    EXPECT_EQ(target.Pixel(150, 0), Art().Dial.Full().Pixel(0, 40));
    gauge.SetAngle(-60.0f);
    changed.Clear();
    gauge.Render(target, &changed);
    for (const PixelRect& r : changed) EXPECT_TRUE(target.Rect().Contains(r));
}

TEST(ChangedRects, AFullListGrowsItsLastRectangleInsteadOfDroppingOne)
{
    EXPECT_THROW(ChangedRects(0), std::invalid_argument);
    ChangedRects rects(2);
    rects.Add(PixelRect{0, 0, 5, 5});
    rects.Add(PixelRect{});
    rects.Add(PixelRect{10, 10, 5, 5});
    rects.Add(PixelRect{30, 0, 5, 5});
    ASSERT_EQ(rects.Count(), 2u);
    // The empty rectangle took no place, so the last Add is the one that finds the list full: x 10
    // to 15 joined with 30 to 35 gives 10 to 35, and y 10 to 15 joined with 0 to 5 gives 0 to 15.
    EXPECT_EQ(rects[1], (PixelRect{10, 0, 25, 15}));
}

// Frames of needle moves, colour changes and usage numbers, at both sizes, once the gauge is
// set up: not one allocation.
TEST(GaugeCell, AFrameAllocatesNothing)
{
    for (const double scale : {1.0, 0.5}) {
        Frame frame(scale, 60.0f);
        const PixelRect area{161, 117, 57, 27};
        Picture& part = frame.Gauge.FacePart(area);
        frame.Gauge.FacePartChanged(area);
        frame.Gauge.Render(frame.Target, nullptr);
        // The counter takes in operator new across the whole program, so nothing else that
        // allocates, such as a vector, may stand between here and the check.
        const std::uint64_t before = AllocationsSoFar();
        for (int i = 0; i < 200; ++i) {
            // The needle sweeps from 60 down to 60 - 0.6 * 199 = -59.4 degrees, while the band
            // swaps every 25 frames and the face part changes on every twentieth.
            frame.Gauge.SetAngle(60.0f - 0.6f * static_cast<float>(i));
            frame.Gauge.SetBand(i % 50 < 25 ? Art().Gray : Art().Red);
            if (i % 20 == 0) {
                part.Fill(0xff000000u | static_cast<std::uint32_t>(i));
                frame.Gauge.FacePartChanged(area);
            }
            frame.Changed.Clear();
            frame.Gauge.Render(frame.Target, &frame.Changed);
        }
        EXPECT_EQ(AllocationsSoFar(), before) << "scale " << scale;
    }
}

}  // namespace
