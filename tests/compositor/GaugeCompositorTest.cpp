// One gauge cell drawn by what changed: what a frame draws and lists, that the result is the
// gauge drawn whole, the face's own parts, bad set-up refused, and no allocation once set up.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "compositor/GaugeCompositor.h"
#include "compositor/PictureOps.h"
#include "tests/compositor/CountingAllocator.h"
#include "tests/compositor/TestArt.h"

namespace {

// Tests a gauge that repaints in whole rectangles and reports them through ChangedRects, down to
// their number and order. Frame draws the first frame while being built, so a later Render call
// lists only what the setters changed in between, and DrawnWhole supplies a freshly drawn gauge
// that the result must equal. The DisjointRects tests stand apart from the gauge: they count,
// pixel by pixel, how many pieces cover each place, both within the class's room and past it.
constexpr std::uint32_t Untouched = 0xff00ff00u;

// A target bigger than the cell, filled with a colour no gauge draws, and the cell at (20, 10).
struct Frame {
    GaugeCompositor Gauge;
    // At full size the cell spans x 20 to 250 and y 10 to 180, so a margin is left on each side
    // where stray drawing would show.
    Picture Target{300, 220};
    ChangedRects Changed{8};

    Frame(double scale, float angle)
    {
        Target.Fill(Untouched);
        SetUpGauge(Gauge, scale, angle, 20, 10);
        Gauge.Render(Target, &Changed);
    }

    // Renders and returns what changed; every pixel outside the listed rectangles must keep
    // what it had.
    std::vector<PixelRect> Render()
    {
        // Taken before drawing, as it is the only record of what the unlisted pixels held.
        const Picture before = Target;
        Changed.Clear();
        Gauge.Render(Target, &Changed);
        std::vector<PixelRect> rects(Changed.begin(), Changed.end());
        for (int y = 0; y < Target.Height(); ++y)
            for (int x = 0; x < Target.Width(); ++x) {
                // Each pixel is tried as a 1 by 1 rectangle against the whole list, so rectangles
                // that overlap do no harm here.
                bool listed = false;
                for (const PixelRect& r : rects)
                    listed = listed || r.Contains(PixelRect{x, y, 1, 1});
                if (!listed) {
                    EXPECT_EQ(Target.Pixel(x, y), before.Pixel(x, y)) << "drawn outside the list at " << x << "," << y;
                }
            }
        return rects;
    }
};

// The same gauge drawn whole from nothing, for comparing with one drawn change by change.
Picture DrawnWhole(const GaugeCompositor& like, const BandPictures& band, double scale, float angle,
                   const Picture* labelPart = nullptr, PixelRect labelArea = {})
{
    // Starting from a new gauge makes the one Render call draw everything, with no earlier frame
    // whose leftovers could hide a mistake.
    GaugeCompositor gauge;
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

TEST(GaugeCompositor, TheFirstFrameDrawsTheWholeCell)
{
    for (const double scale : {1.0, 0.5}) {
        Frame frame(scale, 60.0f);
        ASSERT_EQ(frame.Changed.Count(), 1u);
        EXPECT_EQ(frame.Changed[0], (PixelRect{20, 10, scale == 1.0 ? 230 : 115, scale == 1.0 ? 170 : 85}));
        EXPECT_EQ(frame.Target.Pixel(19, 10), Untouched);
        EXPECT_EQ(frame.Target.Pixel(20, 10), (scale == 1.0 ? Art().Dial.Full() : Art().Dial.Half()).Pixel(0, 0));
    }
}

TEST(GaugeCompositor, AnUnchangedGaugeDrawsNothing)
{
    Frame frame(1.0, 12.0f);
    frame.Gauge.SetAngle(12.0f);
    frame.Gauge.SetBand(Art().Gray);
    EXPECT_TRUE(frame.Render().empty());
}

struct MoveCase {
    float From;
    float To;
    bool Joined;  // the two boxes nearly coincide and go as one
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c)
{
    return out << c.From << " to " << c.To << " degrees";
}

class NeedleMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(NeedleMove, PutsTheFaceBackUnderTheOldBoxAndDrawsTheNewOne)
{
    const MoveCase c = GetParam();
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        Frame frame(scale, c.From);
        // Has to be read before SetAngle, because NeedleBox follows the current angle.
        const PixelRect oldBox = frame.Gauge.NeedleBox();
        frame.Gauge.SetAngle(c.To);
        const PixelRect newBox = frame.Gauge.NeedleBox();
        const std::vector<PixelRect> rects = frame.Render();
        // Boxes that nearly coincide are expected as one rectangle around both, so shared pixels
        // are not listed twice. Otherwise the order is fixed: the old box first, then the new one.
        if (c.Joined) {
            ASSERT_EQ(rects.size(), 1u);
            EXPECT_EQ(rects[0], oldBox.United(newBox));
        } else {
            ASSERT_EQ(rects.size(), 2u);
            EXPECT_EQ(rects[0], oldBox);
            EXPECT_EQ(rects[1], newBox);
        }
        PointF where;
        EXPECT_TRUE(SamePixels(frame.Target, DrawnWhole(frame.Gauge, Art().Gray, scale, c.To), &where))
            << where.X << "," << where.Y;
    }
}

// Steps of about a degree are joined, including the one across upright, while swings of 60 and 42
// degrees must stay two separate boxes.
INSTANTIATE_TEST_SUITE_P(Angles, NeedleMove,
                         ::testing::Values(MoveCase{60.0f, 58.8f, true}, MoveCase{0.5f, -0.5f, true},
                                           MoveCase{60.0f, 0.0f, false}, MoveCase{-12.0f, 30.0f, false}));

TEST(GaugeCompositor, ABandChangeRedrawsNeedleAndHub)
{
    Frame frame(1.0, -24.0f);
    frame.Gauge.SetBand(Art().Red);
    const std::vector<PixelRect> rects = frame.Render();
    // The angle stays the same, so there is no old needle box to clear: one rectangle for the
    // needle and one for the hub, in that order.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], frame.Gauge.NeedleBox());
    EXPECT_EQ(rects[1], frame.Gauge.HubBox());
    EXPECT_TRUE(SamePixels(frame.Target, DrawnWhole(frame.Gauge, Art().Red, 1.0, -24.0f)));
}

TEST(GaugeCompositor, AFacePartShowsAtBothSizesWhenItHasChanged)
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
        const std::vector<PixelRect> rects = frame.Render();
        ASSERT_EQ(rects.size(), 1u);
        // Halving 161, 117 and the far corner 218, 144 gives 80.5, 58.5 and 109, 72. The near
        // corner is rounded down to 80, 58, so the half-covered column and row are redrawn too,
        // and the size is 29 by 14.
        EXPECT_EQ(rects[0], scale == 1.0 ? area.Translated(20, 10) : (PixelRect{80 + 20, 58 + 10, 29, 14}));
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

TEST(GaugeCompositor, BadSetUpIsRefused)
{
    GaugeCompositor gauge;
    EXPECT_THROW(gauge.FacePart(PixelRect{0, 0, 10, 10}), std::invalid_argument) << "no face yet";
    EXPECT_THROW(gauge.SetScale(0.75), std::invalid_argument);
    gauge.SetFace(Art().Dial);
    EXPECT_THROW(gauge.FacePart(PixelRect{225, 0, 10, 10}), std::invalid_argument) << "off the face";
    EXPECT_THROW(gauge.FacePart(PixelRect{0, 0, 0, 10}), std::invalid_argument) << "empty";
    gauge.FacePart(PixelRect{0, 117, 60, 27});
    // The part made just before takes x 0 to 60 and y 117 to 144, so the two share x 50 to 60.
    EXPECT_THROW(gauge.FacePart(PixelRect{50, 120, 20, 10}), std::invalid_argument) << "overlapping a part";
    EXPECT_THROW(gauge.FacePartChanged(PixelRect{100, 20, 5, 5}), std::invalid_argument) << "no part there";
    // The only scale tried was refused, so 1.0 is what the gauge started with. The 60 degrees
    // checked at the end are likewise its starting angle, as the only angle tried was refused.
    EXPECT_DOUBLE_EQ(gauge.Scale(), 1.0) << "a refused scale leaves the old one";
    EXPECT_THROW(gauge.SetAngle(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(gauge.SetHubLocation(RectF{93.0, 116.0, -44.0, 44.0}), std::invalid_argument);
    EXPECT_FLOAT_EQ(gauge.Angle(), 60.0f) << "a refused angle leaves the old one";
}

TEST(GaugeCompositor, ACellHangingOffTheTargetIsDrawnWhereItShows)
{
    GaugeCompositor gauge;
    SetUpGauge(gauge, 1.0, 0.0f, 150, -40);
    Picture target(300, 100);
    ChangedRects changed(8);
    gauge.Render(target, &changed);
    ASSERT_EQ(changed.Count(), 1u);
    // Of the cell's 230 columns, 150 fit between x 150 and the target's edge at 300. Of its 170
    // rows, 40 lie above the target and 30 below, which leaves 100.
    EXPECT_EQ(changed[0], (PixelRect{150, 0, 150, 100}));
    EXPECT_EQ(target.Pixel(150, 0), Art().Dial.Full().Pixel(0, 40));
    gauge.SetAngle(-60.0f);
    changed.Clear();
    gauge.Render(target, &changed);
    for (const PixelRect& r : changed)
        EXPECT_TRUE(target.Rect().Contains(r));
}

TEST(ChangedRects, AFullListGrowsItsLastRectangleInsteadOfDroppingOne)
{
    EXPECT_THROW(ChangedRects(0), std::invalid_argument);
    ChangedRects rects(2);
    rects.Add(PixelRect{0, 0, 5, 5});
    // An empty rectangle must take no place; otherwise it would use up the second slot and the
    // count and bounds below would come out differently.
    rects.Add(PixelRect{});
    rects.Add(PixelRect{10, 10, 5, 5});
    rects.Add(PixelRect{30, 0, 5, 5});
    ASSERT_EQ(rects.Count(), 2u);
    EXPECT_EQ(rects[1], (PixelRect{10, 0, 25, 15}));
}

// Every pixel of the rectangles lies in exactly one piece. Pixels outside them lie in none, or,
// once the pieces have given way to one rectangle around everything, in at most one.
void ExpectCoveredOnce(const std::vector<PixelRect>& rects, const DisjointRects& pieces, const PixelRect& area,
                       bool mayCoverMore)
{
    for (int y = area.Top; y < area.Bottom(); ++y)
        for (int x = area.Left; x < area.Right(); ++x) {
            const PixelRect pixel{x, y, 1, 1};
            int inRects = 0, inPieces = 0;
            for (const PixelRect& r : rects)
                inRects += r.Contains(pixel) ? 1 : 0;
            for (int i = 0; i < pieces.Count(); ++i)
                inPieces += pieces[i].Contains(pixel) ? 1 : 0;
            // A pixel inside the rectangles must be covered exactly once in either mode. The
            // looser check is only for pixels outside them, where a single surrounding rectangle
            // may reach but two pieces may still not overlap.
            if (inRects > 0 || !mayCoverMore) {
                ASSERT_EQ(inPieces, inRects > 0 ? 1 : 0) << x << "," << y;
            } else {
                ASSERT_LE(inPieces, 1) << x << "," << y;
            }
        }
}

TEST(DisjointRects, PiecesCoverTheRectanglesOnceEach)
{
    // The second rectangle overlaps a corner of the first, the third lies wholly inside the first,
    // the fourth sticks out above and below the second, and the thin last one runs across the
    // first, second and fourth and out at both sides.
    const std::vector<PixelRect> rects{{0, 0, 40, 30}, {20, 10, 40, 30}, {10, 5, 5, 5}, {50, 0, 10, 60}, {-5, 25, 70, 3}};
    DisjointRects pieces;
    for (const PixelRect& r : rects)
        pieces.Add(r);
    ExpectCoveredOnce(rects, pieces, PixelRect{-10, -10, 80, 80}, false);
}

// Past its room the pieces become one rectangle around all of them, and whatever comes after is
// taken into it: nothing added before or after is lost.
TEST(DisjointRects, MorePiecesThanItsRoomStillCoverEverything)
{
    std::vector<PixelRect> rects;
    // Rectangles stand 10 apart and are at most 6 wide and 5 high, so none touch and none can
    // share a piece; eight more than Capacity must therefore overflow. For i = 10 the result is
    // left 20, top 10, width 5, height 5.
    for (int i = 0; i < DisjointRects::Capacity + 8; ++i)
        rects.push_back(PixelRect{(i % 8) * 10, (i / 8) * 10, 4 + i % 3, 5});
    DisjointRects pieces;
    for (const PixelRect& r : rects)
        pieces.Add(r);
    ExpectCoveredOnce(rects, pieces, PixelRect{-5, -5, 95, 65}, true);
}

// Frames of needle moves, colour changes and usage numbers, at both sizes, once the gauge is
// set up: not one allocation.
TEST(GaugeCompositor, AFrameAllocatesNothing)
{
    for (const double scale : {1.0, 0.5}) {
        Frame frame(scale, 60.0f);
        const PixelRect area{161, 117, 57, 27};
        Picture& part = frame.Gauge.FacePart(area);
        frame.Gauge.FacePartChanged(area);
        // Drawing the new part once here keeps whatever its first frame needs out of the count.
        frame.Gauge.Render(frame.Target, nullptr);
        const std::uint64_t before = AllocationsSoFar();
        for (int i = 0; i < 200; ++i) {
            frame.Gauge.SetAngle(60.0f - 0.6f * static_cast<float>(i));
            frame.Gauge.SetBand(i % 50 < 25 ? Art().Gray : Art().Red);
            // Frames 0, 20, 40 and so on up to 180 change the part, ten in all, so needle moves
            // are measured both with and without a face change.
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

} // namespace
