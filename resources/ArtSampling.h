#pragma once
// What the gauge pictures' drawing shares: coverage is the share of a grid of sample points
// inside a shape's exact outline, counted only where an outline crosses the pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artsampling {

// A power of two keeps the sample positions exact. At the designed size 16 by 16 samples a pixel;
// a larger scale keeps at least 16 a designed pixel across, fewer to a device pixel.
inline int SamplesAcross(double scale)
{
    int samples = 4;
    while (samples < 64 && samples * scale < 16.0) samples *= 2;
    return samples;
}

inline double SampleOffset(int k, int samples) { return (k + 0.5) / samples; }

// No sample lies further than this from its pixel's centre (half the diagonal, with room for
// the rounding of the distances it is compared with): a pixel whose centre is further from
// every outline lies wholly on one side of each.
inline constexpr double EdgeMargin = 0.71;

inline int Channel(double value) { return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

inline std::uint32_t Argb(int r, int g, int b, int a)
{
    return (std::uint32_t(a & 0xff) << 24) | (std::uint32_t(r & 0xff) << 16) | (std::uint32_t(g & 0xff) << 8) |
           std::uint32_t(b & 0xff);
}

inline int Red(std::uint32_t c) { return int((c >> 16) & 0xff); }
inline int Green(std::uint32_t c) { return int((c >> 8) & 0xff); }
inline int Blue(std::uint32_t c) { return int(c & 0xff); }

}  // namespace artsampling
