#pragma once
// The raster engine's fixed-point positions, shared by the layers' files. Not for use outside
// the compositor.
#include <cstdint>

namespace fixedpoint {

constexpr double FixedOne = 65536.0;
constexpr std::int32_t FixedHalf = 32768;
// Where a target pixel's centre lands on the picture is taken a 65536th of a pixel short, as the
// raster engine does, so that exact halves fall to the near side of a pixel boundary.
constexpr double Nudge = 1.0 / 65536.0;

// A coordinate in 16.16 fixed point, truncated toward zero as a C++ conversion does.
inline std::int32_t ToFixed(double value) { return static_cast<std::int32_t>(value * FixedOne); }

// The first pixel whose centre lies past edge. A picture covers the pixels whose centres lie
// past its leading edge and up to its trailing edge, so a centre right on an edge belongs to
// the picture before it, as QPainter draws it.
inline int FirstCentrePast(double edge)
{
    // std::floor is a library call without SSE4.1, and this runs twice a row.
    const double shifted = edge + 0.5;
    const int whole = static_cast<int>(shifted);
    return whole - (shifted < whole ? 1 : 0);
}

}  // namespace fixedpoint
