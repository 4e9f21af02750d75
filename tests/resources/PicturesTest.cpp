// What the rest of the program relies on in the embedded pictures: sizes, drawing properties,
// opaque faces with their black areas, tick placement, and the shared needle and hub outlines.
#include "desktop/qt/Artwork.h"

#include <gtest/gtest.h>

#include <QRect>

#include <cmath>
#include <ostream>
#include <numbers>

namespace {

// Callers keep the reference for a whole test, so the list behind GaugePictures() has to outlive
// this call.
const QImage& Picture(PictureIndex index) { return GaugePictures()[index].Picture; }

// --- the list, item by item -------------------------------------------------------------------

struct ItemRow {
    PictureIndex Index;
    const char* Name;
    int Width, Height;
    DrawMode Mode;
    ResamplerKind Resampler;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row instead
// of the struct's bytes.
void PrintTo(const ItemRow& row, std::ostream* os) { *os << row.Name; }

class ListItem : public ::testing::TestWithParam<ItemRow> {};

TEST_P(ListItem, HasItsSizeFormatAndDrawingProperties)
{
    const ItemRow& row = GetParam();
    const ListPicture& item = GaugePictures()[row.Index];
    // ARGB32 keeps colour unmultiplied by alpha, so the tests below can expect an exact colour
    // even in a partly clear pixel.
    EXPECT_EQ(item.Picture.format(), QImage::Format_ARGB32);
    EXPECT_EQ(item.Picture.size(), QSize(row.Width, row.Height));
    EXPECT_EQ(item.Mode, row.Mode);
    EXPECT_EQ(item.Resampler, row.Resampler);
    EXPECT_EQ(item.MasterAlpha, 255);
}

constexpr auto B = DrawMode::Blend;
constexpr auto L = ResamplerKind::Linear;
INSTANTIATE_TEST_SUITE_P(InListOrder, ListItem,
    ::testing::Values(ItemRow{DialPlain, "DialPlain", 230, 170, B, L}, ItemRow{HubGray, "HubGray", 44, 44, B, L},
        ItemRow{NeedleGray, "NeedleGray", 26, 103, B, L}, ItemRow{NeedleOrange, "NeedleOrange", 26, 103, B, L},
        ItemRow{NeedleRed, "NeedleRed", 26, 103, B, L}, ItemRow{HubOrange, "HubOrange", 44, 44, B, L},
        ItemRow{HubRed, "HubRed", 44, 44, B, L}, ItemRow{DialScale, "DialScale", 230, 170, B, L},
        ItemRow{ReadoutPlate, "ReadoutPlate", 60, 20, DrawMode::Opaque, ResamplerKind::Nearest}),
    [](const ::testing::TestParamInfo<ItemRow>& info) { return info.param.Name; });

// --- dial faces -------------------------------------------------------------------------------

constexpr double PivotX = 115.0, PivotY = 137.0;
// Includes full alpha, so comparing a whole pixel with it checks opacity as well as colour.
constexpr QRgb Black = 0xFF000000;

// The pixel under the point at `radius` from the pivot, `degrees` clockwise from straight up.
QRgb AtPolar(const QImage& face, double degrees, double radius)
{
    // Zero degrees is up and rows grow downward, hence sine for x and minus cosine for y. Floor
    // picks the pixel holding the point: 0 degrees at radius 105 is (115, 32). Nothing clips the
    // result, so the point must lie on the face.
    const double a = degrees * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::floor(PivotX + radius * std::sin(a)));
    const int y = static_cast<int>(std::floor(PivotY - radius * std::cos(a)));
    return face.pixel(x, y);
}

// A plain sum from 0 to 765, good for ordering shades but not for telling colours apart.
int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

class DialFace : public ::testing::TestWithParam<PictureIndex> {};

TEST_P(DialFace, IsOpaqueWithTheFanInItsBoxAndBlackBelowRow110)
{
    const QImage& face = Picture(GetParam());
    // Starts as a null rectangle, which a union ignores, so the first coloured pixel sets the box
    // and later ones only widen it.
    QRect fan;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QRgb c = face.pixel(x, y);
            ASSERT_EQ(qAlpha(c), 255) << x << "," << y;
            if (y >= 110) {
                ASSERT_EQ(c, Black) << x << "," << y;
            }
            if ((c & 0x00FFFFFF) != 0) fan |= QRect(x, y, 1, 1);
        }
    // A QRect made from two points includes both corners. Columns 11 to 218 reach 104 pixels to
    // either side of the pivot at 115.
    EXPECT_EQ(fan, QRect(QPoint(11, 13), QPoint(218, 109)));
}

TEST_P(DialFace, FanIsARingWithASweepFromDarkLeftToLightRight)
{
    const QImage& face = Picture(GetParam());
    // Radius 30 straight up is row 107, still above the rows that are black anyway from 110 on, so
    // this does test the hole.
    EXPECT_EQ(AtPolar(face, 0, 30), Black) << "the hole inside the ring";
    EXPECT_EQ(AtPolar(face, 0, 126), Black) << "beyond the outer edge";
    EXPECT_EQ(AtPolar(face, -66, 90), Black) << "beyond the left end";
    EXPECT_EQ(AtPolar(face, 66, 90), Black) << "beyond the right end";
    EXPECT_EQ(face.pixel(114, 137 - 70), 0xFF183351u) << "straight up";
    // Radius 80 lies inside the ticks, which begin at 94, so the same three samples serve the face
    // with ticks and the one without.
    const QRgb left = AtPolar(face, -58, 80), up = AtPolar(face, 0, 80), right = AtPolar(face, 58, 80);
    EXPECT_LT(Brightness(left), Brightness(up));
    EXPECT_LT(Brightness(up), Brightness(right));
}

INSTANTIATE_TEST_SUITE_P(BothFaces, DialFace, ::testing::Values(DialPlain, DialScale),
    [](const ::testing::TestParamInfo<PictureIndex>& info) {
        return info.param == DialPlain ? "DialPlain" : "DialScale";
    });

TEST(DialScale, HasBrighterTicksAtTheSevenAnglesAndMatchesThePlainFaceElsewhere)
{
    const QImage& plain = Picture(DialPlain);
    const QImage& scale = Picture(DialScale);
    // Fifteen angles, alternately between ticks and on one: -52.5 is a gap, -45 a tick, and so on
    // to 45, which makes seven ticks. Multiples of 7.5 are exact in binary, so neither the
    // stepping nor the comparison of the remainder with zero needs a tolerance.
    for (double degrees = -52.5; degrees <= 52.5; degrees += 7.5) {
        const bool tick = std::fmod(std::fabs(degrees), 15.0) == 0.0;
        // Samples stay more than a pixel inside the stroke's ends at 94 and 116, where a tick may
        // be only partly covered.
        for (double r = 95.5; r <= 114.5; r += 1.0) {
            const QRgb s = AtPolar(scale, degrees, r), p = AtPolar(plain, degrees, r);
            if (tick) {
                EXPECT_GT(qRed(s), qRed(p)) << degrees << "deg r=" << r;
                EXPECT_GT(qGreen(s), qGreen(p)) << degrees << "deg r=" << r;
                EXPECT_GT(qBlue(s), qBlue(p)) << degrees << "deg r=" << r;
            } else {
                EXPECT_EQ(s, p) << degrees << "deg r=" << r;
            }
        }
    }
    // No tick outside the stroke's radii, and none at the 0 % and 100 % ends.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // Measured from the pixel's centre, hence the halves. The limits 92 and 118 leave two
            // pixels around the stroke for its smoothed ends.
            const double r = std::hypot(x + 0.5 - PivotX, y + 0.5 - PivotY);
            if (r < 92.0 || r > 118.0) {
                ASSERT_EQ(scale.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(AtPolar(scale, -60, 105), AtPolar(plain, -60, 105));
    EXPECT_EQ(AtPolar(scale, 60, 105), AtPolar(plain, 60, 105));
}

TEST(DialScale, UprightTickIsFourCrispColumnsWithABrighterMiddle)
{
    const QImage& plain = Picture(DialPlain);
    const QImage& scale = Picture(DialScale);
    // Radius 105 is the middle of the stroke, so its smoothed ends cannot affect this row, 32.
    const int row = 137 - 105;
    // The pivot's x of 115 is the border between columns 114 and 115, so an upright tick covers
    // both alike and spills equally into 113 and 116.
    EXPECT_EQ(scale.pixel(114, row), 0xFF305377u);
    EXPECT_EQ(scale.pixel(115, row), scale.pixel(114, row));
    for (int rim : {113, 116}) {
        EXPECT_GT(Brightness(scale.pixel(rim, row)), Brightness(plain.pixel(rim, row)));
        EXPECT_LT(Brightness(scale.pixel(rim, row)), Brightness(scale.pixel(114, row)));
    }
    // The next column on either side is untouched, which limits the tick to four columns.
    EXPECT_EQ(scale.pixel(112, row), plain.pixel(112, row));
    EXPECT_EQ(scale.pixel(117, row), plain.pixel(117, row));
    // Radius 94 to 116 is rows 21 to 42 straight up.
    EXPECT_EQ(scale.pixel(114, 20), plain.pixel(114, 20));
    EXPECT_NE(scale.pixel(114, 21), plain.pixel(114, 21));
    EXPECT_NE(scale.pixel(114, 42), plain.pixel(114, 42));
    // 137 - 94 = 43 is the first row past the stroke's inner end, as 137 - 116 = 21 is the first
    // row within its outer end.
    EXPECT_EQ(scale.pixel(114, 43), plain.pixel(114, 43));
}

// --- needles and hubs -------------------------------------------------------------------------

struct ColourRow {
    PictureIndex Index;
    const char* Name;
    QRgb First, Second;  // needles: tip and base body colours; hubs: the flat colour twice
};

void PrintTo(const ColourRow& row, std::ostream* os) { *os << row.Name; }

class NeedleColour : public ::testing::TestWithParam<ColourRow> {};

// Equal alpha at every pixel is what makes the outlines the same. For the gray row this compares
// the picture with itself; the gray outline has its own test below.
TEST_P(NeedleColour, SharesTheGrayOutlineAndRunsItsBodyGradient)
{
    const QImage& gray = Picture(NeedleGray);
    const QImage& needle = Picture(GetParam().Index);
    for (int y = 0; y < needle.height(); ++y)
        for (int x = 0; x < needle.width(); ++x)
            ASSERT_EQ(qAlpha(needle.pixel(x, y)), qAlpha(gray.pixel(x, y))) << x << "," << y;
    // Tolerance applies to each channel separately, so a shift in hue cannot hide behind an
    // unchanged sum.
    auto near = [](QRgb a, QRgb b, int within) {
        return std::abs(qRed(a) - qRed(b)) <= within && std::abs(qGreen(a) - qGreen(b)) <= within &&
               std::abs(qBlue(a) - qBlue(b)) <= within;
    };
    // Column 12 is just left of the axis and row 102 is the last of 103, so this is the very foot
    // of the body.
    const QRgb base = needle.pixel(12, 102);
    EXPECT_TRUE(near(base, GetParam().Second, 4)) << std::hex << base;
    // Row 12 is seven rows below the tip, where the body colour has already begun to change, so it
    // is given a wider margin than the base.
    const QRgb belowTip = needle.pixel(12, 12);
    EXPECT_TRUE(near(belowTip, GetParam().First, 8)) << std::hex << belowTip;
    // Brightness does not run one way along the whole needle: it rises from the tip at row 5 to
    // row 20 and is lower again at the base.
    const QRgb upper = needle.pixel(12, 20);
    EXPECT_GT(Brightness(upper), Brightness(base)) << "lighter toward the tip";
    EXPECT_LT(Brightness(needle.pixel(12, 5)), Brightness(upper)) << "tip shades toward the halo";
}

INSTANTIATE_TEST_SUITE_P(ThreeColours, NeedleColour,
    ::testing::Values(ColourRow{NeedleGray, "Gray", 0xFFBDBDBD, 0xFF868686},
        ColourRow{NeedleOrange, "Orange", 0xFFF69540, 0xFFD7721B}, ColourRow{NeedleRed, "Red", 0xFFDE5B22, 0xFFB43500}),
    [](const ::testing::TestParamInfo<ColourRow>& info) { return info.param.Name; });

// The picture is 26 wide, so the axis runs between columns 12 and 13 and column x mirrors 25 - x.
// Checking half the columns covers them all, and later checks on the left side hold for the right.
TEST(Needle, OutlineIsSymmetricAboutTheAxisWithTipBaseAndHalo)
{
    const QImage& needle = Picture(NeedleGray);
    for (int y = 0; y < needle.height(); ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(qAlpha(needle.pixel(x, y)), qAlpha(needle.pixel(25 - x, y))) << x << "," << y;

    EXPECT_EQ(qAlpha(needle.pixel(12, 5)), 255);
    // Column 12 is opaque and 11 less than half covered; by the symmetry above the same holds for
    // 13 and 14, leaving two solid columns.
    EXPECT_LT(qAlpha(needle.pixel(11, 5)), 128) << "the tip is two pixels wide";
    for (int y = 100; y <= 102; ++y) {
        // The base is 16 columns wide, 5 to 20, and runs to the last row, so there is no room for
        // a halo below it.
        for (int x = 5; x <= 20; ++x) EXPECT_EQ(qAlpha(needle.pixel(x, y)), 255) << x << "," << y;
        EXPECT_LT(qAlpha(needle.pixel(4, y)), 100) << "halo beside the base, row " << y;
    }
    // The halo: present next to the outline, under about 90, fading to nothing 5 pixels out.
    EXPECT_GT(qAlpha(needle.pixel(12, 4)), 40);
    EXPECT_GT(qAlpha(needle.pixel(4, 101)), 40);
    // The base begins at column 5, so columns 4 down to 0 are the halo's five pixels and alpha
    // must drop going outward.
    EXPECT_LT(qAlpha(needle.pixel(0, 101)), qAlpha(needle.pixel(2, 101)));
    EXPECT_LT(qAlpha(needle.pixel(12, 0)), qAlpha(needle.pixel(12, 2)));
    EXPECT_EQ(qAlpha(needle.pixel(0, 0)), 0);
    // At row 40 the body is much narrower than at the base, so the picture's edge is out of the
    // halo's reach.
    EXPECT_EQ(qAlpha(needle.pixel(0, 40)), 0);
    EXPECT_EQ(needle.pixel(2, 101) & 0x00FFFFFF, 0x0E0E0Eu) << "the halo's colour";
}

class HubColour : public ::testing::TestWithParam<ColourRow> {};

TEST_P(HubColour, SharesTheGrayAnnulusInOneFlatColour)
{
    const QImage& gray = Picture(HubGray);
    const QImage& hub = Picture(GetParam().Index);
    for (int y = 0; y < hub.height(); ++y)
        for (int x = 0; x < hub.width(); ++x) {
            const QRgb c = hub.pixel(x, y);
            ASSERT_EQ(qAlpha(c), qAlpha(gray.pixel(x, y))) << x << "," << y;
            // A fully clear pixel shows no colour, so whatever is stored there is not compared.
            if (qAlpha(c) > 0) {
                // Alpha is masked off because edge pixels are partly clear yet must hold the same
                // colour as the solid ring.
                ASSERT_EQ(c & 0x00FFFFFF, GetParam().First & 0x00FFFFFF) << x << "," << y;
            }
        }
}

// HubColour reads only First; Second repeats it to fill the row type shared with the needles.
INSTANTIATE_TEST_SUITE_P(ThreeColours, HubColour,
    ::testing::Values(ColourRow{HubGray, "Gray", 0xFF868686, 0xFF868686},
        ColourRow{HubOrange, "Orange", 0xFFD6711A, 0xFFD6711A}, ColourRow{HubRed, "Red", 0xFFB42B02, 0xFFB42B02}),
    [](const ::testing::TestParamInfo<ColourRow>& info) { return info.param.Name; });

TEST(Hub, IsAnAnnulusWithTransparentHoleAndCorners)
{
    const QImage& hub = Picture(HubGray);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            const int a = qAlpha(hub.pixel(x, y));
            // The centre is at 22.0, between columns 21 and 22, so x mirrors 43 - x, and rows do
            // likewise.
            ASSERT_EQ(a, qAlpha(hub.pixel(43 - x, y))) << x << "," << y;
            ASSERT_EQ(a, qAlpha(hub.pixel(x, 43 - y))) << x << "," << y;
            const double r = std::hypot(x + 0.5 - 22.0, y + 0.5 - 22.0);
            // Radii from 9.5 to 11.5 and from 20.2 to 22.2 are left unchecked here, since
            // smoothing makes those edge pixels partly clear.
            if (r < 9.5 || r > 22.2) {
                ASSERT_EQ(a, 0) << x << "," << y;
            } else if (r > 11.5 && r < 20.2) {
                ASSERT_EQ(a, 255) << x << "," << y;
            }
        }
    // The centre of pixel (43, 22) is about 21.5 from the hub's centre, within that outer edge, so
    // its alpha must be neither 0 nor 255.
    EXPECT_GT(qAlpha(hub.pixel(22 + 21, 22)), 0) << "antialiased outer edge";
    EXPECT_LT(qAlpha(hub.pixel(22 + 21, 22)), 255) << "antialiased outer edge";
}

// --- the plate and the bands ------------------------------------------------------------------

TEST(ReadoutPlate, IsOpaqueBlackThroughout)
{
    const QImage& plate = Picture(ReadoutPlate);
    for (int y = 0; y < plate.height(); ++y)
        for (int x = 0; x < plate.width(); ++x) ASSERT_EQ(plate.pixel(x, y), Black) << x << "," << y;
}

struct BandRow {
    const char* Name;
    // A plain function pointer, so a row can only hold a loader that takes no arguments.
    QImage (*Load)();
    QRgb Top, Bottom;
};

void PrintTo(const BandRow& row, std::ostream* os) { *os << row.Name; }

class Band : public ::testing::TestWithParam<BandRow> {};

TEST_P(Band, IsOneOpaqueColourPerRowRunningSteadilyBetweenItsEnds)
{
    const QImage band = GetParam().Load();
    ASSERT_EQ(band.size(), QSize(280, 50));
    EXPECT_EQ(band.format(), QImage::Format_ARGB32);
    EXPECT_EQ(band.pixel(0, 0), GetParam().Top);
    EXPECT_EQ(band.pixel(0, 49), GetParam().Bottom);
    // The direction each channel should move from top to bottom: 1 for all three in the title
    // band, -1 in the About band, which has the same ends reversed. Equal ends would give -1, but
    // no channel here has them.
    const int step[3] = {qRed(GetParam().Bottom) > qRed(GetParam().Top) ? 1 : -1,
        qGreen(GetParam().Bottom) > qGreen(GetParam().Top) ? 1 : -1,
        qBlue(GetParam().Bottom) > qBlue(GetParam().Top) ? 1 : -1};
    for (int y = 0; y < 50; ++y) {
        const QRgb c = band.pixel(0, y);
        ASSERT_EQ(qAlpha(c), 255);
        // Column 0 stands for its row, so the checks between rows need to read only that column.
        for (int x = 1; x < 280; ++x) ASSERT_EQ(band.pixel(x, y), c) << x << "," << y;
        if (y > 0) {
            const QRgb p = band.pixel(0, y - 1);
            // Zero is allowed because neighbouring rows may share a level: the title's red goes
            // from 17 to 29, 12 levels over 50 rows. Only a step backward fails.
            EXPECT_GE((qRed(c) - qRed(p)) * step[0], 0) << "row " << y;
            EXPECT_GE((qGreen(c) - qGreen(p)) * step[1], 0) << "row " << y;
            EXPECT_GE((qBlue(c) - qBlue(p)) * step[2], 0) << "row " << y;
        }
    }
}

// The pictures can also be asked for with a scale or height, so captureless lambdas make the call
// without arguments; the plus sign turns them into function pointers.
INSTANTIATE_TEST_SUITE_P(Two, Band,
    ::testing::Values(BandRow{"Title", +[] { return TitlePicture(); }, 0xFF112439, 0xFF1D3F65},
        BandRow{"About", +[] { return AboutTitleBand(); }, 0xFF1D3F65, 0xFF112439}),
    [](const ::testing::TestParamInfo<BandRow>& info) { return info.param.Name; });

// At a desktop's scale the bands get more rows and the emblem more pixels, drawn for them: the
// same colours end to end, and no picture is the designed one enlarged.
TEST(PicturesAtAScale, AreDrawnForItNotEnlarged)
{
    // Only the height follows the scale: 50 rows become 100 at 2.0 and 75 at 1.5, while the width
    // stays 280.
    const QImage title = TitlePicture(2.0);
    ASSERT_EQ(title.size(), QSize(280, 100));
    EXPECT_EQ(title.pixel(0, 0), 0xFF112439u);
    EXPECT_EQ(title.pixel(0, 99), 0xFF1D3F65u);
    EXPECT_NE(title.pixel(0, 1), title.pixel(0, 2)) << "rows are not doubled";
    EXPECT_EQ(TitlePicture(1.5).height(), 75);
    EXPECT_EQ(TitlePicture(1.0), TitlePicture());

    // AboutTitleBand takes the height in rows, where TitlePicture takes a scale.
    const QImage band = AboutTitleBand(100);
    ASSERT_EQ(band.size(), QSize(280, 100));
    EXPECT_EQ(band.pixel(0, 0), 0xFF1D3F65u);
    EXPECT_EQ(band.pixel(0, 99), 0xFF112439u);

    const QImage emblem = AboutEmblem(96);
    ASSERT_EQ(emblem.size(), QSize(96, 96));
    EXPECT_EQ(emblem.pixel(0, 0), Black);
    EXPECT_EQ(emblem.pixel(95, 95), Black);
    // QImage::scaled does not smooth by default, so this is the 48 pixel emblem with each pixel
    // repeated as a 2 by 2 block. More than 921 of the 9216 pixels must differ from it.
    const QImage enlarged = AboutEmblem().scaled(96, 96);
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) differing += emblem.pixel(x, y) != enlarged.pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 96 * 96 / 10) << "the emblem at 96 is drawn, not the 48 one doubled";
}

TEST(AboutEmblem, IsADesignOnOpaqueBlackWithBlackCorners)
{
    const QImage emblem = AboutEmblem();
    ASSERT_EQ(emblem.size(), QSize(48, 48));
    int drawn = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(qAlpha(emblem.pixel(x, y)), 255);
            // Counts pixels that are not pure black, the colour keyed out as transparent. More
            // than 768 of the 2304 must remain.
            drawn += (emblem.pixel(x, y) & 0x00FFFFFF) != 0 ? 1 : 0;
        }
    for (QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)})
        EXPECT_EQ(emblem.pixel(corner), Black) << "the transparent colour at the corners";
    EXPECT_GT(drawn, 48 * 48 / 3) << "the design covers a good part of the square";
    EXPECT_NE(emblem.pixel(24, 24) & 0x00FFFFFF, 0u) << "the middle is not keyed out";
}

}  // namespace
