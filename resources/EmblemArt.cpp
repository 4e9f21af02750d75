// The emblem drawn shape by shape, as a painter would lay them, each with the share of a grid of
// sample points that falls inside its exact outline. Only basic arithmetic on the samples, so the
// pixels are the same on every processor and with every C library.
#include "resources/EmblemArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "resources/ArtSampling.h"

using namespace artsampling;
using namespace emblem;

namespace {

// Builds the emblem in floating point and turns it into 8-bit pixels only at the end. DrawEmblem
// makes one Canvas and hands it to the drawing functions in painter's order. Each of them
// describes its shape in design units as a bounding box, an inside test and a colour function, and
// Canvas::Fill blends that over what is already there. The canvas is the only state they share, so
// the order of the calls decides what hides what. Canvas::Picture then makes the straight-alpha
// result. LayOver stands apart and combines finished pictures in integers.
struct Rgb {
    double R, G, B;
};

Rgb Of(std::uint32_t colour) { return {double(Red(colour)), double(Green(colour)), double(Blue(colour))}; }

// Cosine and sine of an angle in degrees, worked out while compiling from their series, so that no
// C library's rounding reaches the pixels.
struct Turn {
    double Cos, Sin;
};

// Sums the Taylor series: term holds radians^n / n!, even n feed the cosine and odd n the sine,
// with signs alternating in pairs. For 28 degrees (0.4887 radians) the cosine runs 1, 0.8806,
// 0.8830 and settles near 0.8829.
constexpr Turn TurnOf(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    double c = 0.0, s = 0.0, term = 1.0;
    for (int n = 0; n < 30; ++n) {
        if (n % 4 == 0) c += term;
        if (n % 4 == 1) s += term;
        if (n % 4 == 2) c -= term;
        if (n % 4 == 3) s -= term;
        term *= radians / (n + 1);
    }
    return {c, s};
}

// IEEE 754 requires a correctly rounded square root but not a correctly rounded hypot, so
// std::hypot here could change pixels between C libraries.
double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Clamping matters because colours are taken at pixel centres, which can lie just outside a shape;
// there the end colour holds instead of overshooting.
Rgb Mix(std::uint32_t from, std::uint32_t to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const Rgb a = Of(from), b = Of(to);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// The region a shape may touch, in design units.
struct Bounds {
    double Left, Top, Right, Bottom;
};

// Premultiplied colour and alpha, 0 to 1, a pixel after pixel.
class Canvas {
public:
    // The size must be positive, since unit_ divides by it. On the black ground alpha starts at 1
    // and stays 1 under every blend, which keeps that picture opaque.
    Canvas(int size, EmblemGround ground)
        : size_(size),
          unit_(DesignSize / size),
          samples_(SamplesAcross(size / DesignSize)),
          pixels_(static_cast<std::size_t>(size) * size, Pixel{0, 0, 0, ground == EmblemGround::Black ? 1.0 : 0.0})
    {
    }

    // Lays one shape: `inside` says whether a point (design units) is in it, `colourAt` gives its
    // colour at a pixel's centre.
    template <class Inside, class ColourAt>
    void Fill(const Bounds& bounds, Inside inside, ColourAt colourAt)
    {
        // The box is widened to whole pixels and clipped to the canvas. At size 96 a unit is half
        // a pixel step, so a left edge of 8.5 starts at column 17. Bounds that are too tight cut
        // the shape off; loose ones only cost time.
        const int firstColumn = std::max(0, static_cast<int>(std::floor(bounds.Left / unit_)));
        const int lastColumn = std::min(size_ - 1, static_cast<int>(std::ceil(bounds.Right / unit_)));
        const int firstRow = std::max(0, static_cast<int>(std::floor(bounds.Top / unit_)));
        const int lastRow = std::min(size_ - 1, static_cast<int>(std::ceil(bounds.Bottom / unit_)));
        const double all = double(samples_) * samples_;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                int hits = 0;
                for (int j = 0; j < samples_; ++j) {
                    const double y = (row + SampleOffset(j, samples_)) * unit_;
                    for (int i = 0; i < samples_; ++i)
                        hits += inside((column + SampleOffset(i, samples_)) * unit_, y) ? 1 : 0;
                }
                // An untouched pixel keeps its value exactly.
                if (hits == 0) continue;
                const double cover = hits / all;
                const Rgb colour = colourAt((column + 0.5) * unit_, (row + 0.5) * unit_);
                Pixel& p = pixels_[static_cast<std::size_t>(row) * size_ + column];
                // Source-over in premultiplied form. Half cover on a clear pixel gives alpha 0.5,
                // and a second half cover gives 0.5 + 0.5 * 0.5 = 0.75.
                p.R = colour.R / 255.0 * cover + p.R * (1.0 - cover);
                p.G = colour.G / 255.0 * cover + p.G * (1.0 - cover);
                p.B = colour.B / 255.0 * cover + p.B * (1.0 - cover);
                p.A = cover + p.A * (1.0 - cover);
            }
        }
    }

    StraightPicture Picture() const
    {
        StraightPicture picture(size_, size_);
        for (std::size_t k = 0; k < pixels_.size(); ++k) {
            const Pixel& p = pixels_[k];
            const int alpha = Channel(p.A * 255.0);
            // Dividing by alpha undoes the premultiplication; the zero test comes first so that a
            // clear pixel does not divide 0 by 0.
            picture.Pixels[k] = alpha == 0 ? 0u
                                           : Argb(Channel(p.R / p.A * 255.0), Channel(p.G / p.A * 255.0),
                                                 Channel(p.B / p.A * 255.0), alpha);
        }
        return picture;
    }

private:
    struct Pixel {
        double R, G, B, A;
    };
    int size_;
    // Design units per pixel, the factor from pixel to design coordinates.
    double unit_;
    int samples_;
    std::vector<Pixel> pixels_;
};

// Signed distance to a rounded rectangle's outline, negative inside.
double RoundedRectDistance(double x, double y, double left, double top, double width, double height, double corner)
{
    // Folds the point into one quadrant and measures from the rectangle shrunk by the corner
    // radius. For the body, (39.5, 24) gives qx = 4 and qy = -11.5, so the distance is 4 - 4 = 0,
    // on the outline; the square corner (39.5, 39.5) gives 5.66 - 4 = 1.66, outside.
    const double qx = std::fabs(x - (left + width / 2)) - (width / 2 - corner);
    const double qy = std::fabs(y - (top + height / 2)) - (height / 2 - corner);
    const double outside = Distance(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - corner;
}

void FillRoundedRect(
    Canvas& canvas, double left, double top, double width, double height, double corner, std::uint32_t colour)
{
    canvas.Fill(
        {left, top, left + width, top + height},
        [=](double x, double y) { return RoundedRectDistance(x, y, left, top, width, height, corner) <= 0.0; },
        [=](double, double) { return Of(colour); });
}

// Pins start at 14, 20, 26 and 32 along each side. Their inner ends reach 0.5 units under the body
// (3 + 6 = 9 against 8.5), so the body must be drawn afterwards to cover them.
void DrawPins(Canvas& canvas)
{
    for (int k = 0; k < PinCount; ++k) {
        const double at = PinFirst + k * PinStep;
        FillRoundedRect(canvas, at, PinNearEdge, PinWidth, PinLength, PinCorner, PinColour);
        FillRoundedRect(canvas, at, PinFarEdge, PinWidth, PinLength, PinCorner, PinColour);
        FillRoundedRect(canvas, PinNearEdge, at, PinLength, PinWidth, PinCorner, PinColour);
        FillRoundedRect(canvas, PinFarEdge, at, PinLength, PinWidth, PinCorner, PinColour);
    }
}

void DrawBody(Canvas& canvas)
{
    const Bounds body{BodyEdge, BodyEdge, BodyEdge + BodySize, BodyEdge + BodySize};
    const auto distance = [](double x, double y) {
        return RoundedRectDistance(x, y, BodyEdge, BodyEdge, BodySize, BodySize, BodyCorner);
    };
    canvas.Fill(
        body, [=](double x, double y) { return distance(x, y) <= 0.0; },
        [](double, double y) {
            return Mix(BodyTopColour, BodyBottomColour, (y - BodyShadeTop) / (BodyShadeBottom - BodyShadeTop));
        });
    const double half = RimWidth / 2;
    // The rim is the band within 0.6 units on either side of the outline, so its bounds must be
    // wider than the body's by that half width.
    canvas.Fill(
        {body.Left - half, body.Top - half, body.Right + half, body.Bottom + half},
        [=](double x, double y) { return std::fabs(distance(x, y)) <= half; },
        [](double, double) { return Of(RimColour); });
}

void DrawFan(Canvas& canvas)
{
    // The fan is symmetric about the upright, so its two straight sides are one direction mirrored.
    constexpr Turn side = TurnOf(FanStart);
    // A point is in the wedge when it lies on the inner side of both edge lines. With dx = 10 and
    // up = 2, c * up - s * dx is 1.77 - 4.69, below zero, so it is outside. The mirrored side
    // stands at 180 - 28 = 152 degrees, which is FanStart + FanSpan.
    const double c = side.Cos, s = side.Sin;
    canvas.Fill(
        {PivotLeft - FanOuter, PivotTop - FanOuter, PivotLeft + FanOuter, PivotTop},
        [=](double x, double y) {
            const double dx = x - PivotLeft, up = PivotTop - y;
            const double r2 = dx * dx + up * up;
            if (r2 < FanInner * FanInner || r2 > FanOuter * FanOuter) return false;
            // Counter-clockwise of the start side and clockwise of its mirror.
            return c * up - s * dx >= 0.0 && c * up + s * dx >= 0.0;
        },
        [](double x, double) {
            return Mix(FanLeftColour, FanRightColour, (x - (PivotLeft - FanOuter)) / (2 * FanOuter));
        });
}

void DrawNeedle(Canvas& canvas)
{
    constexpr Turn turn = TurnOf(NeedleTurn);
    const double c = turn.Cos, s = turn.Sin;
    canvas.Fill(
        {PivotLeft - NeedleLength, PivotTop - NeedleLength, PivotLeft + NeedleLength, PivotTop + NeedleLength},
        [=](double x, double y) {
            // Into the upright needle's own frame: turned back about the pivot.
            const double dx = x - PivotLeft, dy = y - PivotTop;
            // Along is 0 at the pivot and negative toward the tip. The tip, at dx = 8.93 and dy =
            // -11.43, comes back as across 0 and along -14.5.
            const double across = dx * c + dy * s, along = -dx * s + dy * c;
            if (along < -NeedleLength || along > 0.0) return false;
            // The half width tapers from 1.9 at the pivot to 0.6 at the tip, 1.25 halfway.
            const double half = NeedleBaseHalf + (NeedleTipHalf - NeedleBaseHalf) * (-along / NeedleLength);
            return std::fabs(across) <= half;
        },
        [](double, double) { return Of(NeedleColour); });
}

// The disc's radius of 3.2 exceeds the needle's base half width of 1.9, so drawn last it hides the
// needle's foot.
void DrawHub(Canvas& canvas)
{
    canvas.Fill(
        {PivotLeft - HubRadius, PivotTop - HubRadius, PivotLeft + HubRadius, PivotTop + HubRadius},
        [](double x, double y) {
            const double dx = x - PivotLeft, dy = y - PivotTop;
            return dx * dx + dy * dy <= HubRadius * HubRadius;
        },
        [](double x, double y) {
            return Mix(HubInnerColour, HubOuterColour, Distance(x - PivotLeft, y - PivotTop) / HubRadius);
        });
}

// Adding 127 rounds the division to nearest: 200 over 100 at alpha 129 is 38400 / 255 = 150.6 and
// gives 151. Alpha 255 returns top exactly and alpha 0 returns bottom.
int Blend(int top, int bottom, int alpha) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; }

}  // namespace

StraightPicture DrawEmblem(int size, EmblemGround ground)
{
    // Stops before the canvas would divide by zero or ask for a negative pixel count.
    if (size <= 0) return StraightPicture();
    Canvas canvas(size, ground);
    DrawPins(canvas);
    DrawBody(canvas);
    DrawFan(canvas);
    DrawNeedle(canvas);
    DrawHub(canvas);
    return canvas.Picture();
}

void LayOver(StraightPicture& picture, const StraightPicture& top, int left, int topRow)
{
    // Starting at -topRow skips the rows above the picture: with topRow -3, row 3 of top lands on
    // row 0.
    for (int y = std::max(0, -topRow); y < top.Height && topRow + y < picture.Height; ++y) {
        std::uint32_t* row = picture.Row(topRow + y);
        for (int x = std::max(0, -left); x < top.Width && left + x < picture.Width; ++x) {
            const std::uint32_t over = top.Pixel(x, y);
            const int alpha = int(over >> 24);
            std::uint32_t& under = row[left + x];
            under = Argb(Blend(Red(over), Red(under), alpha), Blend(Green(over), Green(under), alpha),
                Blend(Blue(over), Blue(under), alpha), 255);
        }
    }
}
