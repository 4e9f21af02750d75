// Pictures and the plain drawing between them: premultiplying, the blend arithmetic, copies
// and blends clipped at the edges, the half-size face.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "compositor/PictureOps.h"
#include "compositor/PixelMath.h"

namespace {

std::uint32_t Gray(std::uint32_t level, std::uint32_t alpha = 255)
{
    return alpha << 24 | level << 16 | level << 8 | level;
}

// Every channel alike, within a level of the exact product, never smaller for a larger level
// or alpha, and exact at the ends: 255 keeps a level, 0 clears it.
TEST(PixelArithmetic, ScalingByAnAlphaStaysWithinALevel)
{
    for (std::uint32_t level = 0; level < 256; ++level)
        for (std::uint32_t a = 0; a < 256; ++a) {
            const std::uint32_t scaled = pixel::Scale(Gray(level, level), a);
            const std::uint32_t c = scaled & 0xff;
            ASSERT_EQ(scaled, Gray(c, c)) << level << " x " << a;
            const double exact = level * a / 255.0;
            ASSERT_LT(std::abs(c - exact), 1.0) << level << " x " << a;
            if (level > 0) {
                ASSERT_GE(c, pixel::Scale(Gray(level - 1), a) & 0xff) << level << " x " << a;
            }
            if (a > 0) {
                ASSERT_GE(c, pixel::Scale(Gray(level), a - 1) & 0xff) << level << " x " << a;
            }
        }
    EXPECT_EQ(pixel::Scale(0xff80c0ffu, 255), 0xff80c0ffu);
    EXPECT_EQ(pixel::Scale(0xff80c0ffu, 0), 0u);
}

struct OverCase {
    const char* Name;
    std::uint32_t Source;
    std::uint32_t Destination;
    std::uint32_t MasterAlpha;
    std::uint32_t Expected;
};

void PrintTo(const OverCase& c, std::ostream* out) { *out << c.Name; }

class SourceOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(SourceOver, GivesTheBlendedLevels)
{
    const OverCase& c = GetParam();
    EXPECT_EQ(pixel::Over(c.Source, c.Destination, c.MasterAlpha), c.Expected)
        << std::hex << pixel::Over(c.Source, c.Destination, c.MasterAlpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceOver,
    ::testing::Values(OverCase{"OpaqueReplaces", 0xff112233u, 0xffabcdefu, 255, 0xff112233u},
        OverCase{"TransparentLeaves", 0x00000000u, 0xffabcdefu, 255, 0xffabcdefu},
        // Half-transparent red over opaque blue: red as it is, blue times 127/255.
        OverCase{"HalfMixes", 0x80800000u, 0xff0000ffu, 255, 0xff80007fu},
        // White faded to half over black: the white halved, black stays black.
        OverCase{"MasterAlphaFades", 0xffffffffu, 0xff000000u, 128, 0xff808080u},
        OverCase{"MasterAlphaZeroLeaves", 0xffffffffu, 0xff102030u, 0, 0xff102030u}),
    [](const ::testing::TestParamInfo<OverCase>& info) { return std::string(info.param.Name); });

TEST(Picture, StraightAlphaIsPremultipliedAndOpaqueIgnoresAlpha)
{
    const std::vector<std::uint32_t> straight{0x80ff0000u, 0x00ffffffu, 0xff123456u, 0x40808080u};
    const Picture p = Picture::FromStraight(straight.data(), 4, 1, 4);
    EXPECT_EQ(p.Pixel(0, 0), 0x80800000u);
    EXPECT_EQ(p.Pixel(1, 0), 0x00000000u);
    EXPECT_EQ(p.Pixel(2, 0), 0xff123456u);
    EXPECT_EQ(p.Pixel(3, 0), 0x40202020u);
    const Picture opaque = Picture::FromStraight(straight.data(), 4, 1, 4, true);
    EXPECT_EQ(opaque.Pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(opaque.Pixel(1, 0), 0xffffffffu);
}

TEST(Picture, BadSizesAndMissingPixelsAreRefused)
{
    std::vector<std::uint32_t> pixels(16);
    EXPECT_THROW(Picture(-1, 4), std::invalid_argument);
    EXPECT_THROW(Picture::View(pixels.data(), 4, 4, 3), std::invalid_argument);
    EXPECT_THROW(Picture::View(nullptr, 4, 4, 4), std::invalid_argument);
    EXPECT_THROW(Picture::FromStraight(nullptr, 2, 2, 2), std::invalid_argument);
    EXPECT_TRUE(Picture::View(nullptr, 0, 0, 0).IsNull());
}

TEST(Picture, AnOwnedPictureCopiesItsPixelsAViewSharesThem)
{
    Picture owned(2, 2);
    Picture copy = owned;
    copy.SetPixel(0, 0, 0xff010203u);
    EXPECT_EQ(owned.Pixel(0, 0), 0u);

    std::vector<std::uint32_t> window(6, 0u);
    Picture view = Picture::View(window.data(), 2, 2, 3);
    Picture sameView = view;
    sameView.SetPixel(1, 1, 0xff0a0b0cu);
    EXPECT_EQ(window[4], 0xff0a0b0cu);
    EXPECT_FALSE(view.OwnsPixels());

    Picture moved = std::move(copy);
    EXPECT_EQ(moved.Pixel(0, 0), 0xff010203u);
    EXPECT_TRUE(copy.IsNull());
}

// A 4 x 4 source put down partly off a 5 x 5 target: only the overlap is written.
TEST(PictureOps, CopiesAndBlendsAreClippedToBothPictures)
{
    Picture source(4, 4);
    source.Fill(0x80800000u);
    for (const bool blend : {false, true}) {
        Picture target(5, 5);
        target.Fill(0xff0000ffu);
        if (blend)
            BlendOver(source, source.Rect(), target, -2, 3);
        else
            CopyOpaque(source, source.Rect(), target, -2, 3);
        const std::uint32_t inside = blend ? 0xff80007fu : 0x80800000u;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(target.Pixel(x, y), x < 2 && y >= 3 ? inside : 0xff0000ffu)
                    << x << "," << y << " blend " << blend;
    }
}

TEST(PictureOps, BlendingARowWideEnoughForVectorsMatchesPixelByPixel)
{
    Picture source(13, 1), target(13, 1), expected(13, 1);
    const std::uint32_t mix[] = {0u, 0xff112233u, 0x80402010u, 0x01010101u};
    for (int x = 0; x < 13; ++x) {
        source.SetPixel(x, 0, x < 4 ? 0u : x < 8 ? 0xffa0b0c0u : mix[x % 4]);
        target.SetPixel(x, 0, 0xff000000u | std::uint32_t(x * 19) << 8);
        expected.SetPixel(x, 0, pixel::Over(source.Pixel(x, 0), target.Pixel(x, 0)));
    }
    BlendOver(source, source.Rect(), target, 0, 0);
    for (int x = 0; x < 13; ++x) EXPECT_EQ(target.Pixel(x, 0), expected.Pixel(x, 0)) << x;
}

// A premultiplied pixel of a kind the blend treats apart: nothing, fully opaque, or in between,
// in runs so that whole groups of four are all nothing or all opaque as often as mixed.
std::uint32_t RandomPixel(std::mt19937& random, int kind)
{
    std::uniform_int_distribution<std::uint32_t> level(0, 255);
    if (kind == 0) return 0u;
    const std::uint32_t a = kind == 1 ? 255u : level(random);
    std::uint32_t p = a << 24;
    for (const int shift : {0, 8, 16}) p |= level(random) * a / 255 << shift;
    return p;
}

// The vector form of a row's blend gives the plain form's pixels: rows of every width up to a few
// groups of four, starting anywhere in the source and the target, so that the groups and the
// pixels left over at the end fall everywhere; translucent targets too.
TEST(PictureOps, BlendingRandomRowsGivesThePlainFormsPixels)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> width(1, 37), offset(0, 5), kind(0, 2), runLength(1, 9);
    Picture source(48, 1), target(48, 1);
    for (int trial = 0; trial < 2000; ++trial) {
        int run = 0, runKind = 0;
        for (int x = 0; x < source.Width(); ++x) {
            if (run-- == 0) {
                run = runLength(random);
                runKind = kind(random);
            }
            source.SetPixel(x, 0, RandomPixel(random, runKind));
            target.SetPixel(x, 0, RandomPixel(random, trial % 3 == 0 ? 2 : 1));
        }
        const int w = trial < 37 ? trial + 1 : width(random);
        const int from = offset(random), to = offset(random);
        Picture expected = target;
        for (int x = 0; x < w; ++x)
            expected.SetPixel(to + x, 0, pixel::Over(source.Pixel(from + x, 0), target.Pixel(to + x, 0)));
        BlendOver(source, PixelRect{from, 0, w, 1}, target, to, 0);
        for (int x = 0; x < target.Width(); ++x)
            ASSERT_EQ(target.Pixel(x, 0), expected.Pixel(x, 0))
                << "pixel " << x << ", trial " << trial << ", width " << w << ", from " << from << " to " << to;
    }
}

// Each half-size pixel mixes its square of four, rows first then columns, 129 to 127 toward
// the upper left and cut to whole levels: a flat area keeps its colour, an edge between black
// and white lands just under half way.
TEST(HalfSize, MixesEachSquareOfFourAndRoundsOddSizesUp)
{
    Picture face(5, 3);
    face.Fill(0xff405060u);
    for (int y = 0; y < 3; ++y) face.SetPixel(1, y, 0xffffffffu);
    const Picture half = HalfSize(face);
    ASSERT_EQ(half.Width(), 3);
    ASSERT_EQ(half.Height(), 2);
    // Columns 0 and 1: 0x40 and 0xff mixed 129 : 127.
    const std::uint32_t red = (0x40 * 129 + 0xff * 127) >> 8, green = (0x50 * 129 + 0xff * 127) >> 8,
                        blue = (0x60 * 129 + 0xff * 127) >> 8;
    EXPECT_EQ(half.Pixel(0, 0), 0xff000000u | red << 16 | green << 8 | blue);
    EXPECT_EQ(half.Pixel(1, 0), 0xff405060u);
    // The last column and row take the picture's edge twice.
    EXPECT_EQ(half.Pixel(2, 1), 0xff405060u);

    Picture part(3, 2);
    HalveInto(face, part, PixelRect{1, 0, 2, 2});
    EXPECT_EQ(part.Pixel(1, 0), half.Pixel(1, 0));
    EXPECT_EQ(part.Pixel(0, 0), 0u) << "outside the area asked for nothing is written";
}

}  // namespace
