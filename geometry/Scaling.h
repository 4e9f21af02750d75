#pragma once
// Designed lengths and boxes taken to a desktop's scale (device pixels per logical pixel). Every
// size the program draws at a scale goes through here, so that the windows, the gauges' art and
// the layout agree to the pixel.
#include <cmath>

#include "geometry/PixelRect.h"

// Rounded to the nearest whole pixel, halves away from zero; a factor of 1 changes nothing.
inline int ScaledLength(int pixels, double factor)
{
    return static_cast<int>(std::lround(pixels * factor));
}

// A box's edges are rounded, not its width and height, so that boxes which meet or nest still do.
inline PixelRect ScaledBox(const PixelRect& box, double factor)
{
    const int left = ScaledLength(box.Left, factor);
    const int top = ScaledLength(box.Top, factor);
    return PixelRect{left, top, ScaledLength(box.Right(), factor) - left, ScaledLength(box.Bottom(), factor) - top};
}
