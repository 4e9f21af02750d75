// The gauge board with pictures drawn for a desktop scale: the hub, the needle's pivot and the
// plate go where that scale's geometry puts them, not where the designed size has them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "compositor/GaugeBoard.h"
#include "compositor/PixelMath.h"

using pixel::Alpha;

namespace {

class NoTexts final : public FaceTextPainter {
public:
    PixelRect CoreLabelArea() const override { return {0, 0, 10, 10}; }
    PixelRect UsageNumberArea() const override { return {20, 0, 10, 10}; }
    void DrawCoreLabel(Picture&, const PixelRect&, int) override {}
    void DrawUsageNumber(Picture&, const PixelRect&, Percentage) override {}
};

constexpr int RedBand = 3;

// One gauge of the red band at full size, filling its target.
class DoubledGauge : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DialGeometry& g = art.Geometry;
        pixels.assign(static_cast<std::size_t>(g.FaceWidth) * g.FaceHeight, 0u);
        board.SetTarget(pixels.data(), g.FaceWidth, g.FaceHeight, g.FaceWidth);
        board.CreateGauges(1, art, std::make_unique<NoTexts>());
        board.BuildGauge(0, false, -1, false);
        board.Place(0, PixelRect{0, 0, g.FaceWidth, g.FaceHeight}, 1.0);
    }

    void ShowAt(float degrees)
    {
        board.ShowNeedle(0, degrees, RedBand, true);
        board.Render();
    }

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * art.Geometry.FaceWidth + x]; }

    const GaugeArt art = DrawnGaugeArt(2.0);
    const DialGeometry& g = art.Geometry;
    std::vector<std::uint32_t> pixels;
    GaugeBoard board;
};

TEST_F(DoubledGauge, HubLiesOnItsScaledSquareOverTheNeedle)
{
    ShowAt(60.0f);
    const Picture& hub = art.Hubs[RedBand - 1];
    ASSERT_EQ(hub.Width(), 88);
    int opaque = 0;
    for (int y = 0; y < hub.Height(); ++y)
        for (int x = 0; x < hub.Width(); ++x)
            if (Alpha(hub.Pixel(x, y)) == 255) {
                ++opaque;
                ASSERT_EQ(At(g.Hub.Left + x, g.Hub.Top + y), hub.Pixel(x, y)) << x << "," << y;
            }
    EXPECT_GT(opaque, 3000);
    // The hole shows the black face; so does the face just outside the ring, away from the needle.
    const int middleX = g.Hub.Left + g.Hub.Width / 2, middleY = g.Hub.Top + g.Hub.Height / 2;
    EXPECT_EQ(At(middleX, middleY), 0xFF000000u);
    EXPECT_EQ(At(g.Hub.Right() + 1, middleY), 0xFF000000u);
    EXPECT_NE(At(g.Hub.Right() - 3, middleY), 0xFF000000u);
}

bool IsRedNeedle(std::uint32_t c)
{
    const int r = int((c >> 16) & 0xff), gr = int((c >> 8) & 0xff);
    return Alpha(c) == 255 && r > 0x90 && r > gr + 0x40;
}

TEST_F(DoubledGauge, NeedleTurnsAboutTheScaledPivot)
{
    ShowAt(60.0f);
    // Along the needle's axis, leaning 60 degrees left of upright, over its narrower half short of
    // the tip: the needle's body; a few degrees to either side, or leaning right: not.
    const double reach = g.NeedlePivotInPicture.Y;
    for (double d = 120.0; d < reach - 30.0; d += 4.0)
        for (const double degrees : {-60.0, -67.0, -53.0, 60.0}) {
            const double a = degrees * std::numbers::pi / 180.0;
            const int x = int(std::floor(g.NeedlePivot.X + d * std::sin(a)));
            const int y = int(std::floor(g.NeedlePivot.Y - d * std::cos(a)));
            EXPECT_EQ(IsRedNeedle(At(x, y)), degrees == -60.0) << degrees << " degrees, " << d << " out";
        }
}

TEST_F(DoubledGauge, UprightNeedleStandsOnThePivotPixelForPixel)
{
    ShowAt(0.0f);
    const Picture& needle = art.Needles[RedBand - 1];
    const int left = int(g.NeedlePivot.X - g.NeedlePivotInPicture.X);
    const int top = int(g.NeedlePivot.Y - g.NeedlePivotInPicture.Y);
    int opaque = 0;
    for (int y = 0; y < needle.Height() && top + y < g.Hub.Top; ++y)
        for (int x = 0; x < needle.Width(); ++x)
            if (Alpha(needle.Pixel(x, y)) == 255) {
                ++opaque;
                ASSERT_EQ(At(left + x, top + y), needle.Pixel(x, y)) << x << "," << y;
            }
    EXPECT_GT(opaque, 2000);
}

TEST(DrawnGaugeArt, RefusesAScaleItCannotDrawAndPicturesThatAreNotItsGeometrysSize)
{
    for (const double scale :
        {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(DrawnGaugeArt(scale), std::invalid_argument) << scale;

    GaugeArt art = DrawnGaugeArt(1.5);
    art.Geometry = DialGeometryAt(1.0);
    GaugeBoard board;
    EXPECT_THROW(board.CreateGauges(1, art, std::make_unique<NoTexts>()), std::invalid_argument);
}

}  // namespace
