// The turned needle held to the plain way of drawing it, pixel for pixel: every row of the
// target on its own, its run and its coarse and fine samples worked out with whole-number
// divisions and stepped one sample at a time, as the gauges were drawn before their rows were
// worked out in batches and their steps counted by multiplying. Any change of a level, a
// sample's position or where a row's coarse samples end shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "compositor/GaugeBoard.h"
#include "compositor/Layers.h"
#include "compositor/PictureOps.h"
#include "compositor/SampleRuns.h"
#include "tests/compositor/TestArt.h"

namespace {

std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536.0); }

// The first pixel whose centre lies past edge.
int FirstCentrePast(double edge) { return static_cast<int>(std::floor(edge + 0.5)); }

// Steps k from 0 on with 0 <= f + k step < limit (16.16), first to last - 1; counted: the
// raster engine's own count of steps left from the first.
struct OnPicture {
    long long First = 0, Last = 0, Counted = 0;
};

OnPicture StepsOn(long long f, long long step, long long limit)
{
    const long long unbounded = 1LL << 40;
    if (step == 0) return f >= 0 && f < limit ? OnPicture{0, unbounded, unbounded} : OnPicture{};
    if (step > 0) {
        if (f >= limit) return {};
        const long long first = f >= 0 ? 0 : (-f - 1) / step + 1;
        const long long whole = (limit - f) / step;
        return {first, whole + ((limit - f) % step != 0 ? 1 : 0), whole - first};
    }
    if (f < 0) return {};
    const long long first = f < limit ? 0 : (f - limit) / -step + 1;
    const long long whole = f / -step;
    return {first, whole + 1, whole - first};
}

// The picture turned by angle degrees at scale, its pivot on position, blended over target.
void DrawPlainly(const PivotPicture& picture, float angle, double scale, PointF position, Picture& target)
{
    const Picture& source = picture.Padded();
    const double w = source.Width(), h = source.Height();
    const double cx = picture.Pivot().X + PivotPicture::Border, cy = picture.Pivot().Y + PivotPicture::Border;
    const double radians = 0.017453292519943295769 * static_cast<double>(angle);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double minX = std::numeric_limits<double>::max(), maxX = -minX;
    for (const PointF corner : {PointF{0, 0}, PointF{w, 0}, PointF{0, h}, PointF{w, h}}) {
        const double x = position.X + scale * (cosine * (corner.X - cx) + sine * (corner.Y - cy));
        minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    const int boxLeft = static_cast<int>(std::floor(minX)), boxRight = static_cast<int>(std::ceil(maxX));
    // Target pixel centre (X, Y) to picture position, a 65536th short of the exact spot.
    const double m11 = cosine / scale, m21 = -sine / scale, m12 = sine / scale, m22 = cosine / scale;
    const double dx = cx - m11 * position.X - m21 * position.Y - 1.0 / 65536.0;
    const double dy = cy - m12 * position.X - m22 * position.Y - 1.0 / 65536.0;
    const std::int32_t fdx = Fixed(m11), fdy = Fixed(m12);
    // Target columns per picture pixel along u and v.
    const double perColumnX = 1.0 / m11, perColumnY = 1.0 / m12;
    const double spanU = w * perColumnX, spanV = h * perColumnY;
    for (int y = 0; y < target.Height(); ++y) {
        const double centreY = y + 0.5;
        const double u0 = m21 * centreY + dx, v0 = m22 * centreY + dy;
        const double from = std::max(std::min(0.0, spanU) - u0 * perColumnX, std::min(0.0, spanV) - v0 * perColumnY);
        const double to = std::min(std::max(0.0, spanU) - u0 * perColumnX, std::max(0.0, spanV) - v0 * perColumnY);
        if (!(from < to)) continue;
        const int start = std::max(FirstCentrePast(from), boxLeft), end = std::min(FirstCentrePast(to), boxRight);
        if (start >= end) continue;
        const std::int32_t fx = Fixed(u0 + m11 * (start + 0.5)) - 32768, fy = Fixed(v0 + m12 * (start + 0.5)) - 32768;
        const OnPicture across = StepsOn(fx, fdx, (source.Width() - 1) * 65536LL);
        const OnPicture down = StepsOn(fy, fdy, (source.Height() - 1) * 65536LL);
        const long long first = std::max(across.First, down.First);
        const long long last = std::min({across.Last, down.Last, static_cast<long long>(end - start)});
        if (first >= last) continue;
        const long long counted =
            std::max(0LL, std::min(across.Counted - (first - across.First), down.Counted - (first - down.First)));
        const long long coarse = std::min(counted, end - start - first) / 8 * 8;
        const int left = std::max(start + static_cast<int>(first), 0);
        const int right = std::min(start + static_cast<int>(last), target.Width());
        if (left >= right) continue;
        const SampleWalk walk{fx + (left - start) * fdx, fy + (left - start) * fdy, fdx, fdy};
        BlendSamplesOneByOne(source, walk, right - left, static_cast<int>(start + first + coarse) - left,
            target.Row(y) + left, picture.Style().MasterAlpha);
    }
}

Picture Noise(int width, int height)
{
    std::mt19937 random(7);
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, 0xff000000u | static_cast<std::uint32_t>(random() & 0xffffff));
    return picture;
}

// The gadget's needles, at the designed size and at one and a half times it.
struct Needles {
    explicit Needles(double desktopScale) : Art(DrawnGaugeArt(desktopScale))
    {
        for (int band = 0; band < 3; ++band)
            Turned.emplace_back(Art.Needles[static_cast<std::size_t>(band)], Art.Geometry.NeedlePivotInPicture,
                Art.NeedleStyles[static_cast<std::size_t>(band)]);
    }
    GaugeArt Art;
    std::vector<PivotPicture> Turned;
};

// The angles a needle takes across the dial, in tenths, thirds and odd fractions of a degree
// (each frame's angle is a step towards a reading), both sizes and every colour; drawn whole,
// on a piece at an offset and on thin runs, which start rows where a whole row would not.
TEST(PlainTurn, TheNeedleIsDrawnAsBeforeAtEveryAngle)
{
    const float angles[] = {60.0f, 59.9f, 45.0f, 33.3333f, 17.25f, 0.1f, 0.05f, -0.05f, -0.1f, -7.7f, -29.95f, -44.4f,
        -59.9f, -60.0f, 89.5f, -90.0f};
    for (const double desktopScale : {1.0, 1.5}) {
        const Needles needles(desktopScale);
        for (const double scale : {1.0, 0.5})
            for (const float angle : angles)
                for (const PivotPicture& needle : needles.Turned) {
                    SCOPED_TRACE(testing::Message()
                                 << "art at " << desktopScale << ", scale " << scale << ", " << angle << " degrees");
                    const PointF pivot{150.3 * scale, 160.0 * scale};
                    const Picture under = Noise(300, 190);
                    Picture expected = under;
                    DrawPlainly(needle, angle, scale, pivot, expected);
                    ASSERT_FALSE(SamePixels(expected, under)) << "the needle shows";

                    const Turn turn(needle, angle, scale, pivot);
                    Picture whole = under;
                    turn.Draw(whole, whole.Rect());
                    PointF where;
                    EXPECT_TRUE(SamePixels(whole, expected, &where)) << "drawn whole, at " << where.X << "," << where.Y;

                    // A piece of the target from (40, 25) on, drawn apart on runs three pixels
                    // wide: the piece holds the target's pixels there.
                    Picture piece(260, 165);
                    CopyOpaque(under, PixelRect{40, 25, 260, 165}, piece, 0, 0);
                    std::vector<RowSpan> runs;
                    for (int y = 25; y < 190; ++y)
                        for (int x = 40; x < 300; x += 3) runs.push_back(RowSpan{y, x, std::min(x + 3, 300)});
                    turn.DrawSpans(piece, runs, 40, 25);
                    Picture expectedPiece(260, 165);
                    CopyOpaque(expected, PixelRect{40, 25, 260, 165}, expectedPiece, 0, 0);
                    EXPECT_TRUE(SamePixels(piece, expectedPiece, &where))
                        << "drawn on runs in a piece, at " << where.X << "," << where.Y;

                    // The plain drawing tells a needle a tenth of a degree away from it.
                    Picture turnedFurther = under;
                    DrawPlainly(needle, angle + 0.1f, scale, pivot, turnedFurther);
                    EXPECT_FALSE(SamePixels(turnedFurther, expected));
                }
    }
}

}  // namespace
