// The dial face: a fan-shaped ring sector about the pivot, filled with a gradient that follows the
// angle, on black. Coverage is found by supersampling the exact shape, folded about the vertical
// axis, so both halves of the fan are mirror images to the last bit.
#include "resources/ArtworkManifest.h"
#include "resources/artgen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr int Width = DialWidth;
constexpr int Height = DialHeight;
constexpr int StripTop = 110;  // rows from here down stay black for the texts and the hub
constexpr double InnerRadius = 49.5;
constexpr double OuterRadius = 124.0;  // keeps the top edge on row 13
constexpr double HalfSweep = 62.0 * std::numbers::pi / 180.0;
constexpr double CornerRadius = 13.75;  // brings the outer corners in to columns 11 and 218
constexpr int Samples = 16;             // a power of two keeps sample positions exact

struct Rgb {
    double R, G, B;
};
constexpr Rgb LeftEnd{0x10, 0x23, 0x38};
constexpr Rgb Upright{0x18, 0x33, 0x51};
constexpr Rgb RightEnd{0x1E, 0x41, 0x67};

// Ticks are a lighter tint of the fill; the middle two pixels of the stroke carry the full tint.
constexpr Rgb TickCore{24, 32, 38};
constexpr Rgb TickRim{12, 17, 21};
constexpr double TickInner = 94.0;
constexpr double TickOuter = 116.0;
constexpr std::array<double, 4> TickDegrees{0.0, 15.0, 30.0, 45.0};

Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// (across, up) are the sample's offsets from the pivot, across already folded to be >= 0.
bool InsideFan(double across, double up)
{
    if (up <= PivotY - StripTop)
        return false;
    const double r = std::hypot(across, up);
    if (r < InnerRadius || r > OuterRadius)
        return false;
    const double phi = std::atan2(across, up);
    if (phi > HalfSweep)
        return false;
    const double toEdge = r * std::sin(HalfSweep - phi);
    if (toEdge < CornerRadius && OuterRadius - r < CornerRadius) {
        static const double centreRadius = OuterRadius - CornerRadius;
        static const double centreAngle = HalfSweep - std::asin(CornerRadius / centreRadius);
        const double cx = centreRadius * std::sin(centreAngle);
        const double cy = centreRadius * std::cos(centreAngle);
        return std::hypot(across - cx, up - cy) <= CornerRadius;
    }
    return true;
}

double SampleOffset(int k)
{
    return (k + 0.5) / Samples;
}

double FanCoverage(int column, int row)
{
    int hits = 0;
    for (int j = 0; j < Samples; ++j) {
        const double up = PivotY - (row + SampleOffset(j));
        for (int i = 0; i < Samples; ++i) {
            const double across = std::fabs(column + SampleOffset(i) - PivotX);
            hits += InsideFan(across, up) ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / (Samples * Samples);
}

Rgb FillAt(int column, int row)
{
    const double dx = column + 0.5 - PivotX;
    const double up = PivotY - (row + 0.5);
    const double t = std::clamp(std::atan2(dx, up) / HalfSweep, -1.0, 1.0);
    return t < 0 ? Mix(Upright, LeftEnd, -t) : Mix(Upright, RightEnd, t);
}

// Fractions of the pixel covered by the whole 4-pixel stroke and by its bright middle.
void TickCoverage(int column, int row, double& rim, double& core)
{
    rim = core = 0.0;
    const double cr = std::hypot(column + 0.5 - PivotX, PivotY - (row + 0.5));
    if (cr < TickInner - 2.0 || cr > TickOuter + 2.0)
        return;
    int rimHits = 0, coreHits = 0;
    for (int j = 0; j < Samples; ++j) {
        const double up = PivotY - (row + SampleOffset(j));
        for (int i = 0; i < Samples; ++i) {
            const double across = std::fabs(column + SampleOffset(i) - PivotX);
            for (double degrees : TickDegrees) {
                const double a = degrees * std::numbers::pi / 180.0;
                const double along = across * std::sin(a) + up * std::cos(a);
                const double side = std::fabs(across * std::cos(a) - up * std::sin(a));
                if (along < TickInner || along > TickOuter || side > 2.0)
                    continue;
                ++rimHits;
                if (side <= 1.0)
                    ++coreHits;
            }
        }
    }
    rim = static_cast<double>(rimHits) / (Samples * Samples);
    core = static_cast<double>(coreHits) / (Samples * Samples);
}

int Channel(double value)
{
    return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

QImage DrawDialFace(bool withTicks)
{
    QImage face(Width, Height, QImage::Format_ARGB32);
    face.fill(qRgba(0, 0, 0, 255));
    for (int row = 0; row < StripTop; ++row) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(row));
        for (int column = 0; column < Width; ++column) {
            const double coverage = FanCoverage(column, row);
            if (coverage == 0.0)
                continue;
            Rgb colour = Mix({0, 0, 0}, FillAt(column, row), coverage);
            if (withTicks) {
                double rim = 0, core = 0;
                TickCoverage(column, row, rim, core);
                colour.R += rim * TickRim.R + core * (TickCore.R - TickRim.R);
                colour.G += rim * TickRim.G + core * (TickCore.G - TickRim.G);
                colour.B += rim * TickRim.B + core * (TickCore.B - TickRim.B);
            }
            line[column] = qRgba(Channel(colour.R), Channel(colour.G), Channel(colour.B), 255);
        }
    }
    return face;
}

}  // namespace artgen
