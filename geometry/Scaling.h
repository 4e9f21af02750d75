#pragma once
// Designed pixels (96 dpi) taken to a desktop's device pixels. A length goes to the nearest whole
// pixel, halves away from zero; a box goes by its edges, so boxes that touch or line up when
// designed still touch or line up at any scale, even where that makes their widths differ by one.
#include <cmath>

#include "geometry/PixelRect.h"

inline int ScaledLength(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

inline PixelRect ScaledBox(const PixelRect& box, double scale)
{
    const int left = ScaledLength(box.Left, scale);
    const int top = ScaledLength(box.Top, scale);
    return PixelRect{left, top, ScaledLength(box.Right(), scale) - left, ScaledLength(box.Bottom(), scale) - top};
}

// A length to be centred in a span of width pixels: the nearest one, halves away from zero, of
// those that leave an even margin, so it sits exactly in the middle with whole pixels each side.
inline int ScaledCentredLength(int pixels, double scale, int width)
{
    const int parity = width % 2;
    return 2 * static_cast<int>(std::lround((pixels * scale - parity) / 2.0)) + parity;
}
