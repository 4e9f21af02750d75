// The dial face: a fan-shaped ring sector about the pivot, filled with a gradient that follows the
// angle, on black. Coverage is found by supersampling the exact shape, folded about the vertical
// axis, so both halves of the fan are mirror images to the last bit. Only pixels an outline
// crosses are sampled; the others are wholly in or out.
#include <array>
#include <cmath>
#include <numbers>

#include "geometry/Scaling.h"
#include "resources/ArtSampling.h"
#include "resources/GaugeArtwork.h"

using namespace artsampling;

namespace {

// The designed fan, in designed pixels.
constexpr int StripTop = 110;  // rows from here down stay black for the texts and the hub
constexpr double InnerRadius = 49.5;
constexpr double OuterRadius = 124.0;  // keeps the top edge on row 13
constexpr double HalfSweep = 62.0 * std::numbers::pi / 180.0;
constexpr double CornerRadius = 13.75;  // brings the outer corners in to columns 11 and 218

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
constexpr double TickHalfWidth = 2.0;
constexpr double TickCoreHalfWidth = 1.0;
constexpr std::array<double, 4> TickDegrees{0.0, 15.0, 30.0, 45.0};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }

// One tick's stroke, turned to its angle.
struct Tick {
    double Sin, Cos;
};

// The fan and ticks at one scale, in device pixels.
class Fan {
public:
    explicit Fan(const DialGeometry& g)
        : pivotX_(g.NeedlePivot.X),
          pivotY_(g.NeedlePivot.Y),
          stripTop_(ScaledLength(StripTop, g.Scale)),
          inner_(InnerRadius * g.Scale),
          outer_(OuterRadius * g.Scale),
          corner_(CornerRadius * g.Scale),
          tickInner_(TickInner * g.Scale),
          tickOuter_(TickOuter * g.Scale),
          tickHalf_(TickHalfWidth * g.Scale),
          tickCoreHalf_(TickCoreHalfWidth * g.Scale),
          samples_(SamplesAcross(g.Scale))
    {
        const double centreRadius = outer_ - corner_;
        const double centreAngle = HalfSweep - std::asin(corner_ / centreRadius);
        cornerX_ = centreRadius * std::sin(centreAngle);
        cornerY_ = centreRadius * std::cos(centreAngle);
        for (std::size_t i = 0; i < TickDegrees.size(); ++i) {
            const double a = TickDegrees[i] * std::numbers::pi / 180.0;
            ticks_[i] = Tick{std::sin(a), std::cos(a)};
        }
    }

    int StripRow() const { return stripTop_; }

    double Coverage(int column, int row) const
    {
        switch (Place(column, row)) {
        case Outside: return 0.0;
        case Within: return 1.0;
        case Crossed: break;
        }
        int hits = 0;
        for (int j = 0; j < samples_; ++j) {
            const double up = pivotY_ - (row + SampleOffset(j, samples_));
            for (int i = 0; i < samples_; ++i) {
                const double across = std::fabs(column + SampleOffset(i, samples_) - pivotX_);
                hits += Covers(across, up) ? 1 : 0;
            }
        }
        return static_cast<double>(hits) / (samples_ * samples_);
    }

    Rgb FillAt(int column, int row) const
    {
        const double dx = column + 0.5 - pivotX_;
        const double up = pivotY_ - (row + 0.5);
        const double t = std::clamp(std::atan2(dx, up) / HalfSweep, -1.0, 1.0);
        return t < 0 ? Mix(Upright, LeftEnd, -t) : Mix(Upright, RightEnd, t);
    }

    // Fractions of the pixel covered by the whole stroke of the ticks and by their bright middle.
    void TickCoverage(int column, int row, double& rim, double& core) const
    {
        rim = core = 0.0;
        const double across = std::fabs(column + 0.5 - pivotX_);
        const double up = pivotY_ - (row + 0.5);
        const double cr = std::hypot(across, up);
        if (cr < tickInner_ - tickHalf_ || cr > tickOuter_ + tickHalf_) return;
        const int all = samples_ * samples_;
        int rimHits = 0, coreHits = 0;
        for (const Tick& tick : ticks_) {
            // Along and across a stroke move no further than the sample itself: a centre that far
            // inside or outside every edge settles the whole pixel.
            const double along = across * tick.Sin + up * tick.Cos;
            const double side = std::fabs(across * tick.Cos - up * tick.Sin);
            if (along < tickInner_ - EdgeMargin || along > tickOuter_ + EdgeMargin || side > tickHalf_ + EdgeMargin)
                continue;
            const bool alongInside = along >= tickInner_ + EdgeMargin && along <= tickOuter_ - EdgeMargin;
            if (alongInside && side <= tickCoreHalf_ - EdgeMargin) {
                rimHits += all;
                coreHits += all;
            } else if (alongInside && side >= tickCoreHalf_ + EdgeMargin && side <= tickHalf_ - EdgeMargin) {
                rimHits += all;
            } else {
                SampleTick(tick, column, row, rimHits, coreHits);
            }
        }
        rim = static_cast<double>(rimHits) / all;
        core = static_cast<double>(coreHits) / all;
    }

private:
    enum Placing { Outside, Within, Crossed };

    // (across, up) are the sample's offsets from the pivot, across already folded to be >= 0.
    bool Covers(double across, double up) const
    {
        if (up <= pivotY_ - stripTop_) return false;
        const double r = std::hypot(across, up);
        if (r < inner_ || r > outer_) return false;
        const double phi = std::atan2(across, up);
        if (phi > HalfSweep) return false;
        const double toEdge = r * std::sin(HalfSweep - phi);
        if (toEdge < corner_ && outer_ - r < corner_) return std::hypot(across - cornerX_, up - cornerY_) <= corner_;
        return true;
    }

    // Every row drawn lies above the strip, so only the circles, the straight sides and the
    // rounded corners can cross a pixel.
    Placing Place(int column, int row) const
    {
        const double across = std::fabs(column + 0.5 - pivotX_);
        const double up = pivotY_ - (row + 0.5);
        const double r = std::hypot(across, up);
        // Distance to the straight side, positive on the fan's side of it.
        const double toEdge = up * std::sin(HalfSweep) - across * std::cos(HalfSweep);
        if (r + EdgeMargin < inner_ || r - EdgeMargin > outer_ || toEdge < -EdgeMargin) return Outside;
        const bool clearOfCorner = toEdge - EdgeMargin >= corner_ || outer_ - r - EdgeMargin >= corner_;
        if (r - EdgeMargin >= inner_ && r + EdgeMargin <= outer_ && toEdge >= EdgeMargin && clearOfCorner)
            return Within;
        return Crossed;
    }

    void SampleTick(const Tick& tick, int column, int row, int& rimHits, int& coreHits) const
    {
        for (int j = 0; j < samples_; ++j) {
            const double up = pivotY_ - (row + SampleOffset(j, samples_));
            for (int i = 0; i < samples_; ++i) {
                const double across = std::fabs(column + SampleOffset(i, samples_) - pivotX_);
                const double along = across * tick.Sin + up * tick.Cos;
                const double side = std::fabs(across * tick.Cos - up * tick.Sin);
                if (along < tickInner_ || along > tickOuter_ || side > tickHalf_) continue;
                ++rimHits;
                if (side <= tickCoreHalf_) ++coreHits;
            }
        }
    }

    double pivotX_, pivotY_;
    int stripTop_;
    double inner_, outer_, corner_;
    double cornerX_ = 0, cornerY_ = 0;
    double tickInner_, tickOuter_, tickHalf_, tickCoreHalf_;
    std::array<Tick, TickDegrees.size()> ticks_{};
    int samples_;
};

}  // namespace

StraightPicture DrawDialFace(const DialGeometry& geometry, bool withTicks)
{
    StraightPicture face(geometry.FaceWidth, geometry.FaceHeight, Argb(0, 0, 0, 255));
    const Fan fan(geometry);
    for (int row = 0; row < std::min(fan.StripRow(), face.Height); ++row) {
        std::uint32_t* line = face.Row(row);
        for (int column = 0; column < face.Width; ++column) {
            const double coverage = fan.Coverage(column, row);
            if (coverage == 0.0) continue;
            Rgb colour = Mix({0, 0, 0}, fan.FillAt(column, row), coverage);
            if (withTicks) {
                double rim = 0, core = 0;
                fan.TickCoverage(column, row, rim, core);
                colour.R += rim * TickRim.R + core * (TickCore.R - TickRim.R);
                colour.G += rim * TickRim.G + core * (TickCore.G - TickRim.G);
                colour.B += rim * TickRim.B + core * (TickCore.B - TickRim.B);
            }
            line[column] = Argb(Channel(colour.R), Channel(colour.G), Channel(colour.B), 255);
        }
    }
    return face;
}
