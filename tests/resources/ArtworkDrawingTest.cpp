// The gauge pictures drawn for a desktop scale: where everything goes, that every shape stays
// symmetric, and that a larger scale is drawn anew (as sharp as the designed size) rather than
// enlarged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <stdexcept>

#include "look/GadgetLook.h"
#include "resources/GaugeArtwork.h"

namespace {

// --- geometry, and the pictures' sizes ---------------------------------------------------------

struct GeometryRow {
    double Scale;
    int FaceWidth, FaceHeight;
    PointF Pivot;
    int NeedleWidth, NeedleHeight;
    PointF PivotInNeedle;
    PixelRect Hub;
    PixelRect Plate;
};

void PrintTo(const GeometryRow& row, std::ostream* os) { *os << "scale " << row.Scale; }

class Geometry : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(Geometry, PlacesEveryPartAndSizesEveryPicture)
{
    const GeometryRow& row = GetParam();
    const DialGeometry g = DialGeometryAt(row.Scale);
    EXPECT_EQ(g.Scale, row.Scale);
    EXPECT_EQ(g.FaceWidth, row.FaceWidth);
    EXPECT_EQ(g.FaceHeight, row.FaceHeight);
    EXPECT_EQ(g.NeedlePivot, row.Pivot);
    EXPECT_EQ(g.NeedleWidth, row.NeedleWidth);
    EXPECT_EQ(g.NeedleHeight, row.NeedleHeight);
    EXPECT_EQ(g.NeedlePivotInPicture, row.PivotInNeedle);
    EXPECT_EQ(g.Hub, row.Hub);
    EXPECT_EQ(g.ReadoutPlate, row.Plate);
    // The front-ends' face texts take the plate from the look, scaled by the same rule.
    EXPECT_EQ(g.ReadoutPlate, ScaledLook(DesignedLook(), row.Scale).DialTexts.ReadoutPlate);

    // The needle's axis, the pivot and the hub share the face's middle line.
    EXPECT_EQ(2 * g.NeedlePivot.X, g.FaceWidth);
    EXPECT_EQ(2 * g.NeedlePivotInPicture.X, g.NeedleWidth);
    EXPECT_EQ(2 * g.Hub.Left + g.Hub.Width, g.FaceWidth);

    const struct {
        PictureIndex Index;
        int Width, Height;
    } sizes[] = {{DialPlain, g.FaceWidth, g.FaceHeight}, {DialScale, g.FaceWidth, g.FaceHeight},
        {NeedleGray, g.NeedleWidth, g.NeedleHeight}, {NeedleRed, g.NeedleWidth, g.NeedleHeight},
        {HubOrange, g.Hub.Width, g.Hub.Height}, {ReadoutPlate, g.ReadoutPlate.Width, g.ReadoutPlate.Height}};
    for (const auto& size : sizes) {
        const StraightPicture picture = DrawListPicture(size.Index, g);
        EXPECT_EQ(picture.Width, size.Width) << size.Index;
        EXPECT_EQ(picture.Height, size.Height) << size.Index;
        EXPECT_EQ(picture.Pixels.size(), std::size_t(size.Width) * size.Height) << size.Index;
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopScales, Geometry,
    ::testing::Values(GeometryRow{1.0, 230, 170, {115, 137}, 26, 103, {13, 119}, {93, 116, 44, 44}, {161, 122, 60, 20}},
        // 287.5 rounds away from zero; the needle (32.5) and hub (55) take the face's even width.
        GeometryRow{1.25, 288, 213, {144, 171}, 32, 129, {16, 149}, {116, 145, 56, 56}, {201, 153, 75, 25}},
        // An odd face: the middle line runs through pixel centres, and so do the needle's and hub's.
        GeometryRow{1.5, 345, 255, {172.5, 206}, 39, 155, {19.5, 179}, {139, 174, 67, 67}, {242, 183, 90, 30}},
        GeometryRow{2.0, 460, 340, {230, 274}, 52, 206, {26, 238}, {186, 232, 88, 88}, {322, 244, 120, 40}}),
    [](const ::testing::TestParamInfo<GeometryRow>& info) {
        return "Times" + std::to_string(static_cast<int>(info.param.Scale * 100));
    });

TEST(ArtScale, OutsideTheDrawableRangeIsRefused)
{
    for (const double scale :
        {0.0, -1.0, 0.2, 16.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        EXPECT_THROW(DialGeometryAt(scale), std::invalid_argument);
    }
    EXPECT_NO_THROW(DialGeometryAt(MinArtScale));
    EXPECT_NO_THROW(DialGeometryAt(MaxArtScale));
}

// --- symmetry ----------------------------------------------------------------------------------

int Alpha(std::uint32_t c) { return int(c >> 24); }

bool IsBlack(std::uint32_t c) { return (c & 0x00FFFFFFu) == 0; }

int Brightness(std::uint32_t c) { return int((c >> 16) & 0xff) + int((c >> 8) & 0xff) + int(c & 0xff); }

class Symmetry : public ::testing::TestWithParam<double> {};

TEST_P(Symmetry, OutlinesAreMirrorImagesAboutTheMiddleLine)
{
    const DialGeometry g = DialGeometryAt(GetParam());
    // The fan's colour runs from dark left to light right, its outline and ticks do not: a tick
    // brightens both sides alike, give or take the rounding of each channel.
    const auto tickLight = [](std::uint32_t ticked, std::uint32_t plain) {
        return Brightness(ticked) - Brightness(plain);
    };
    const StraightPicture plain = DrawDialFace(g, false);
    const StraightPicture ticked = DrawDialFace(g, true);
    for (int y = 0; y < plain.Height; ++y)
        for (int x = 0; x < plain.Width; ++x) {
            const int mirror = plain.Width - 1 - x;
            // A sliver of fan too thin to light the dark left end by one level still lights the
            // brighter right end: there, and only there, one side may stay black.
            const std::uint32_t left = plain.Pixel(x, y), right = plain.Pixel(mirror, y);
            if (IsBlack(left) != IsBlack(right)) {
                ASSERT_LE(std::max(Brightness(left), Brightness(right)), 3) << x << "," << y;
            }
            ASSERT_NEAR(tickLight(ticked.Pixel(x, y), plain.Pixel(x, y)),
                tickLight(ticked.Pixel(mirror, y), plain.Pixel(mirror, y)), 3)
                << x << "," << y;
        }
    for (const StraightPicture& picture : {DrawNeedle(g, NeedleOrangeTip, NeedleOrangeBase), DrawHub(g, HubRedColour)})
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x)
                ASSERT_EQ(Alpha(picture.Pixel(x, y)), Alpha(picture.Pixel(picture.Width - 1 - x, y)))
                    << picture.Width << " wide, at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(DesktopScales, Symmetry, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0));

// --- sharpness ---------------------------------------------------------------------------------

// Device pixels partly covered where a ray from the pivot, `degrees` clockwise from straight up,
// crosses the fan's outer edge.
int BlurredAcrossOuterEdge(double scale, double degrees)
{
    const DialGeometry g = DialGeometryAt(scale);
    const StraightPicture face = DrawDialFace(g, false);
    const double a = degrees * std::numbers::pi / 180.0;
    const auto at = [&](double radius) {
        const int x = int(std::floor(g.NeedlePivot.X + radius * std::sin(a)));
        const int y = int(std::floor(g.NeedlePivot.Y - radius * std::cos(a)));
        return std::pair{x, y};
    };
    const auto [ix, iy] = at(116.0 * scale);
    const int full = Brightness(face.Pixel(ix, iy));
    int blurred = 0;
    std::pair<int, int> last{-1, -1};
    for (double r = 120.0 * scale; r <= 128.0 * scale; r += 0.125) {
        const auto p = at(r);
        if (p == last) continue;
        last = p;
        const int b = Brightness(face.Pixel(p.first, p.second));
        blurred += (b > 0 && b < full - 3) ? 1 : 0;
    }
    return blurred;
}

// Device pixels partly covered by the needle's body across its left flank, halfway down.
int BlurredAcrossFlank(double scale)
{
    const DialGeometry g = DialGeometryAt(scale);
    const StraightPicture needle = DrawNeedle(g, NeedleGrayTip, NeedleGrayBase);
    const int y = g.NeedleHeight / 2;
    int blurred = 0;
    for (int x = 0; x < needle.Width / 2; ++x) {
        const int alpha = Alpha(needle.Pixel(x, y));
        blurred += (alpha > 100 && alpha < 255) ? 1 : 0;  // above the halo, short of the body
    }
    return blurred;
}

TEST(Sharpness, EdgesAreNoWiderInDevicePixelsAtTwiceTheSize)
{
    for (const double degrees : {-50.0, -20.0, 10.0, 35.0}) {
        SCOPED_TRACE(degrees);
        const int designed = BlurredAcrossOuterEdge(1.0, degrees);
        EXPECT_LE(designed, 2);
        EXPECT_LE(BlurredAcrossOuterEdge(2.0, degrees), designed);
    }
    const int designedFlank = BlurredAcrossFlank(1.0);
    EXPECT_GE(designedFlank, 1);
    EXPECT_LE(BlurredAcrossFlank(2.0), designedFlank);
}

// Each 2 x 2 block of the doubled face averages to the designed face's pixel (the same design,
// sampled at the same points), yet the blocks an outline crosses are not one flat colour: the
// doubled face is drawn, not enlarged.
TEST(Sharpness, DoubledFaceIsTheDesignDrawnAtTwiceTheDetail)
{
    for (const bool ticks : {false, true}) {
        SCOPED_TRACE(ticks ? "with ticks" : "plain");
        const StraightPicture designed = DrawDialFace(DialGeometryAt(1.0), ticks);
        const StraightPicture doubled = DrawDialFace(DialGeometryAt(2.0), ticks);
        int unevenBlocks = 0;
        for (int y = 0; y < designed.Height; ++y)
            for (int x = 0; x < designed.Width; ++x) {
                const std::uint32_t block[4] = {doubled.Pixel(2 * x, 2 * y), doubled.Pixel(2 * x + 1, 2 * y),
                    doubled.Pixel(2 * x, 2 * y + 1), doubled.Pixel(2 * x + 1, 2 * y + 1)};
                for (const int shift : {0, 8, 16}) {
                    int sum = 0;
                    for (const std::uint32_t c : block) sum += int((c >> shift) & 0xff);
                    const int want = int((designed.Pixel(x, y) >> shift) & 0xff);
                    ASSERT_NEAR(sum / 4.0, want, 2.0) << x << "," << y;
                }
                const bool flat = block[0] == block[1] && block[0] == block[2] && block[0] == block[3];
                unevenBlocks +=
                    !flat && (IsBlack(block[0]) != IsBlack(block[3]) || IsBlack(block[1]) != IsBlack(block[2]) ||
                                 Brightness(block[0]) != Brightness(block[3]) ||
                                 Brightness(block[1]) != Brightness(block[2]))
                        ? 1
                        : 0;
            }
        // The fan's outline alone crosses over a thousand designed pixels.
        EXPECT_GT(unevenBlocks, 600);
    }
}

}  // namespace
