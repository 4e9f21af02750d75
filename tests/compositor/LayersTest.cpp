// The needle's and hub's drawing: every vector form of the sample runs gives the pixels of the
// plain one, a turned picture lands where its angle says and stays inside its box, a stretched
// one covers the pixels QPainter covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "compositor/Layers.h"
#include "compositor/PixelMath.h"
#include "compositor/SampleRuns.h"
#include "tests/compositor/TestArt.h"

namespace {

// A picture of random premultiplied pixels with a transparent border, like a padded needle.
Picture RandomPicture(std::mt19937& random, int width, int height)
{
    Picture picture(width, height);
    std::uniform_int_distribution<int> level(0, 255);
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(level(random) < 64 ? 255 : level(random));
            std::uint32_t p = a << 24;
            for (int shift : {0, 8, 16}) p |= (static_cast<std::uint32_t>(level(random)) * a / 255) << shift;
            picture.SetPixel(x, y, p);
        }
    return picture;
}

TEST(SampleRuns, EveryVectorFormGivesThePlainFormsPixels)
{
    std::mt19937 random(20240611);
    const Picture source = RandomPicture(random, 28, 105);
    for (SampleKernel kernel : AvailableSampleKernels())
        std::printf("sample kernel available: %d\n", static_cast<int>(kernel));
    std::uniform_int_distribution<int> angle(-80, 80), count(1, 40), coarse(-3, 43), alpha(0, 2);
    for (int trial = 0; trial < 400; ++trial) {
        // A walk across the middle of the picture, so that every sample stays on it.
        const double radians = angle(random) * std::numbers::pi / 180.0;
        const double scale = trial % 2 ? 1.0 : 2.0;
        const std::int32_t fdx = static_cast<std::int32_t>(std::cos(radians) * scale * 16384);
        const std::int32_t fdy = static_cast<std::int32_t>(std::sin(radians) * scale * 16384);
        const int n = count(random);
        const SampleWalk walk{static_cast<std::int32_t>(13.5 * 65536) - n / 2 * fdx + trial * 37,
            static_cast<std::int32_t>(52.3 * 65536) - n / 2 * fdy - trial * 53, fdx, fdy};
        const int coarseCount = coarse(random);
        const std::uint8_t masterAlpha = alpha(random) == 0 ? 160 : 255;
        std::vector<std::uint32_t> under(64);
        for (std::size_t i = 0; i < under.size(); ++i)
            under[i] = 0xff000000u | static_cast<std::uint32_t>(random() & 0xffffff);
        std::vector<std::uint32_t> expected = under;
        BlendSamplesOneByOne(source, walk, n, coarseCount, expected.data() + 3, masterAlpha);
        for (SampleKernel kernel : AvailableSampleKernels())
            for (const int room : {n, n + 20}) {
                std::vector<std::uint32_t> actual = under;
                SampleBlender(kernel).Blend(source, walk, n, coarseCount, actual.data() + 3, room, masterAlpha);
                ASSERT_EQ(actual, expected) << "kernel " << static_cast<int>(kernel) << ", trial " << trial << ", " << n
                                            << " samples, " << coarseCount << " coarse, room " << room;
            }
    }
}

TEST(SampleRuns, WholePositionsGiveThePixelAndHalfwayTheMix)
{
    Picture source(4, 3);
    source.SetPixel(1, 1, 0xff000000u);
    source.SetPixel(2, 1, 0xffffffffu);
    source.SetPixel(1, 2, 0xff000000u);
    source.SetPixel(2, 2, 0xffffffffu);
    const std::int32_t one = 65536;
    EXPECT_EQ(CoarseSample(source, 2 * one, one), 0xffffffffu);
    EXPECT_EQ(FineSample(source, one, one), 0xff000000u);
    // Half way between black and white: 255 x 8/16 and 255 x 128/256, cut down.
    EXPECT_EQ(CoarseSample(source, one + one / 2, one), 0xff7f7f7fu);
    EXPECT_EQ(FineSample(source, one + one / 2, one), 0xff7f7f7fu);
}

bool Bright(std::uint32_t p) { return (p & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && ((p >> 16) & 0xff) > 200; }

// The spike's pixels at a few distances along its axis, and beside it, at angles where a pivot
// or a rotation the wrong way round would put it elsewhere.
TEST(Turn, TheSpikeLiesWhereItsAngleSays)
{
    const PivotPicture spike(SpikeNeedle(), PointF{13.0, 119.0});
    for (const float angle : {60.0f, 24.0f, 0.0f, -33.5f, -60.0f, 90.0f}) {
        for (const double scale : {1.0, 0.5}) {
            SCOPED_TRACE(testing::Message() << angle << " degrees at " << scale);
            Picture target(230, 170);
            target.Fill(0xff000000u);
            const Turn turn(spike, angle, scale, PointF{115.0 * scale, 137.0 * scale});
            turn.Draw(target, target.Rect());
            const double a = angle * std::numbers::pi / 180.0;
            for (const double d : {30.0, 70.0, 105.0}) {
                const auto at = [&](double along, double across) {
                    const double x = 115.0 - along * std::sin(a) + across * std::cos(a);
                    const double y = 137.0 - along * std::cos(a) - across * std::sin(a);
                    return target.Pixel(
                        static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
                };
                EXPECT_TRUE(Bright(at(d, 0.0))) << "on the axis " << d << " out";
                EXPECT_EQ(at(d, 6.0), 0xff000000u) << "beside the spike " << d << " out";
                EXPECT_EQ(at(d, -6.0), 0xff000000u) << "beside the spike " << d << " out";
            }
            // Everything drawn lies in the box, and the box is no bigger than the turned picture.
            const PixelRect box = turn.Box();
            for (int y = 0; y < target.Height(); ++y)
                for (int x = 0; x < target.Width(); ++x)
                    if (target.Pixel(x, y) != 0xff000000u) {
                        ASSERT_TRUE(box.Contains(PixelRect{x, y, 1, 1})) << x << "," << y;
                    }
            const double w = 28 * scale, h = 105 * scale;
            const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
            EXPECT_LE(box.Width, std::ceil(w * c + h * s) + 1);
            EXPECT_LE(box.Height, std::ceil(w * s + h * c) + 1);
        }
    }
}

TEST(Turn, DrawsNothingOutsideItsClip)
{
    const PivotPicture spike(SpikeNeedle(), PointF{13.0, 119.0});
    const Turn turn(spike, 17.0f, 1.0, PointF{115.0, 137.0});
    Picture whole(230, 170), clipped(230, 170);
    const PixelRect clip{100, 40, 30, 50};
    turn.Draw(whole, whole.Rect());
    turn.Draw(clipped, clip);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 230; ++x)
            ASSERT_EQ(clipped.Pixel(x, y), clip.Contains(PixelRect{x, y, 1, 1}) ? whole.Pixel(x, y) : 0u)
                << x << "," << y;
}

// A picture stretched to fractional edges covers the pixels whose centres lie past its leading
// edge and up to its trailing one; at its own size on whole pixels it is put down as it is.
TEST(Stretch, CoversThePixelsQPainterCovers)
{
    const Picture hub = RingHub(0xffb42b02u);
    EXPECT_EQ(Stretch(hub, RectF{46.5, 58.0, 22.0, 22.0}).Box(), (PixelRect{47, 58, 22, 22}));
    EXPECT_EQ(Stretch(hub, RectF{10.25, 10.75, 22.0, 22.0}).Box(), (PixelRect{10, 11, 22, 22}));

    Picture plain(60, 60), expected(60, 60);
    Stretch(hub, RectF{3.0, 4.0, 44.0, 44.0}).Draw(plain, plain.Rect());
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) expected.SetPixel(x + 3, y + 4, hub.Pixel(x, y));
    PointF where;
    EXPECT_TRUE(SamePixels(plain, expected, &where)) << where.X << "," << where.Y;
}

}  // namespace
