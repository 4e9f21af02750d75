// The emblem is the program's own drawing, the same on every processor; held against Qt's painter
// drawing the same design, it may differ only by how each smooths an edge and steps a gradient.
#include "resources/EmblemArt.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "tests/resources/QtEmblem.h"

namespace {

// A level of a pixel's colour multiplied by its alpha (shift 24: the alpha), so that a nearly
// clear pixel of another colour counts as little as it shows.
int Level(std::uint32_t pixel, int shift)
{
    const int alpha = int(pixel >> 24);
    return shift == 24 ? alpha : int((pixel >> shift) & 0xFF) * alpha / 255;
}

int LevelsApart(std::uint32_t a, std::uint32_t b)
{
    int apart = 0;
    for (const int shift : {24, 16, 8, 0}) apart = std::max(apart, std::abs(Level(a, shift) - Level(b, shift)));
    return apart;
}

// Where our drawing is flat (no neighbour more than a few levels off), the two painters agree to
// the rounding of a gradient; along edges each smooths in its own way, and Qt strokes curves as
// lines (the rim's corners at 256 pixels sit up to half a pixel from the true arc), so there only
// a few edge pixels may differ widely. A colour swapped shows tens of levels on flat ground; a
// part moved by a pixel or left out shows a whole outline of wide differences.
struct Apart {
    int FlatLargest = 0;
    double WideShare = 0.0;  // of all pixels
};

constexpr int FlatNeighbourLevels = 8;
constexpr int FlatLevels = 3;
constexpr int WideLevels = 64;
constexpr double WideShareAllowed = 0.0025;

Apart Compare(const StraightPicture& ours, const QImage& theirs)
{
    Apart apart;
    int wide = 0;
    for (int y = 0; y < ours.Height; ++y)
        for (int x = 0; x < ours.Width; ++x) {
            const std::uint32_t pixel = ours.Pixel(x, y);
            const int levels = LevelsApart(pixel, theirs.pixel(x, y));
            wide += levels > WideLevels ? 1 : 0;
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < ours.Width && ny < ours.Height &&
                        LevelsApart(ours.Pixel(nx, ny), pixel) > FlatNeighbourLevels)
                        flat = false;
                }
            if (flat) apart.FlatLargest = std::max(apart.FlatLargest, levels);
        }
    apart.WideShare = double(wide) / (double(ours.Width) * ours.Height);
    return apart;
}

bool Alike(const Apart& apart) { return apart.FlatLargest <= FlatLevels && apart.WideShare <= WideShareAllowed; }

std::ostream& operator<<(std::ostream& out, const Apart& apart)
{
    return out << "flat pixels up to " << apart.FlatLargest << " levels apart, " << apart.WideShare * 100
               << " % of pixels more than " << WideLevels << " apart";
}

struct EmblemCase {
    int Size;
    EmblemGround Ground;
};

class EmblemAsQtPaintsIt : public ::testing::TestWithParam<EmblemCase> {};

TEST_P(EmblemAsQtPaintsIt, DiffersOnlyInSmoothing)
{
    const EmblemCase c = GetParam();
    const StraightPicture ours = DrawEmblem(c.Size, c.Ground);
    ASSERT_EQ(ours.Width, c.Size);
    ASSERT_EQ(ours.Height, c.Size);
    const Apart apart = Compare(ours, QtPaintedEmblem(c.Size, c.Ground == EmblemGround::Black));
    EXPECT_TRUE(Alike(apart)) << apart;
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmblemAsQtPaintsIt,
    ::testing::Values(EmblemCase{16, EmblemGround::Clear}, EmblemCase{24, EmblemGround::Clear},
        EmblemCase{32, EmblemGround::Clear}, EmblemCase{48, EmblemGround::Black}, EmblemCase{48, EmblemGround::Clear},
        EmblemCase{72, EmblemGround::Black}, EmblemCase{96, EmblemGround::Black}, EmblemCase{256, EmblemGround::Clear}),
    [](const ::testing::TestParamInfo<EmblemCase>& info) {
        return std::to_string(info.param.Size) + (info.param.Ground == EmblemGround::Black ? "OnBlack" : "OnNothing");
    });

// The comparison above is loose enough for two painters, not for a fault.
TEST(EmblemComparison, NoticesAMovedEdgeASwappedColourAndAMissingPart)
{
    for (const int size : {48, 96, 256}) {
        const StraightPicture ours = DrawEmblem(size, EmblemGround::Black);
        for (const EmblemFault fault :
            {EmblemFault::MovedByOnePixel, EmblemFault::FanColoursSwapped, EmblemFault::HubLeftOut}) {
            const Apart apart = Compare(ours, QtPaintedEmblem(size, true, fault));
            EXPECT_FALSE(Alike(apart)) << "size " << size << ", fault " << int(fault) << ": " << apart;
        }
    }
}

TEST(EmblemArt, ClearGroundLeavesTheCornersClearAndBlackKeepsTheDesignOffBlack)
{
    const StraightPicture icon = DrawEmblem(64, EmblemGround::Clear);
    EXPECT_EQ(icon.Pixel(0, 0), 0u);
    EXPECT_EQ(icon.Pixel(63, 63), 0u);
    EXPECT_EQ(icon.Pixel(32, 32) >> 24, 0xFFu);
    const StraightPicture emblem = DrawEmblem(48, EmblemGround::Black);
    EXPECT_EQ(emblem.Pixel(0, 0), 0xFF000000u);
    // Inside the package body nothing is pure black, which the About window would key out.
    for (int y = 10; y < 38; ++y)
        for (int x = 10; x < 38; ++x) ASSERT_NE(emblem.Pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    EXPECT_TRUE(DrawEmblem(0, EmblemGround::Black).Pixels.empty());
}

TEST(LayOver, RoundsEachChannelOnceAndClipsToThePicture)
{
    StraightPicture ground(3, 1, 0xFF000000u);
    const StraightPicture top(2, 1, 0x80FF4000u);
    LayOver(ground, top, 2, 0);  // only the first pixel of `top` falls inside
    EXPECT_EQ(ground.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(ground.Pixel(2, 0), 0xFF802000u);  // 255*128/255 = 128, 64*128/255 = 32.1
    LayOver(ground, top, -1, 0);
    EXPECT_EQ(ground.Pixel(0, 0), 0xFF802000u);
    LayOver(ground, StraightPicture(1, 1, 0xFF123456u), 1, 0);
    EXPECT_EQ(ground.Pixel(1, 0), 0xFF123456u);
}

}  // namespace
