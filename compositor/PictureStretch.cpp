/*
 * Stretches a picture by copying the nearest source pixel for each target pixel, without mixing.
 * Box, clip and target are intersected first, then the remaining rows and columns are mapped back
 * to source indexes. The mapping counts from the box's own corner, so a partial redraw picks the
 * same pixels as a whole one.
 */
#include "compositor/PictureStretch.h"

#include <algorithm>
#include <cstdint>

namespace {

// The 16.16 step between target pixels, cut as the toolkit cuts it.
std::uint32_t StretchStep(int sourceLength, int targetLength)
{
    return static_cast<std::uint32_t>(65536.0 / (static_cast<double>(targetLength) / sourceLength));
}

// The 16.16 source position of the first target pixel's centre, less one unit.
std::uint32_t StretchStart(std::uint32_t step) { return (step + 1) / 2 - 1; }

}  // namespace

int StretchedSource(int y, int sourceLength, int targetLength)
{
    const std::uint32_t step = StretchStep(sourceLength, targetLength);
    // From 4 rows to 2, the step is 131072 and the start 65535, giving rows 0 and 2; a start of
    // 65536 would give 1 and 3.
    const auto at = static_cast<std::uint64_t>(StretchStart(step)) + static_cast<std::uint64_t>(y) * step;
    return std::min(static_cast<int>(at >> 16), sourceLength - 1);
}

void StretchInto(
    const StraightPicture& source, Picture& target, const PixelRect& box, const PixelRect& clip, StretchMode mode)
{
    if (source.Width <= 0 || source.Height <= 0 || box.Width <= 0 || box.Height <= 0) return;
    const int left = std::max({box.Left, clip.Left, 0});
    const int top = std::max({box.Top, clip.Top, 0});
    const int right = std::min({box.Left + box.Width, clip.Left + clip.Width, target.Width()});
    const int bottom = std::min({box.Top + box.Height, clip.Top + clip.Height, target.Height()});
    if (left >= right || top >= bottom) return;
    // Compared before alpha is forced on, so a pixel that differs from the key in alpha alone is
    // still drawn.
    const std::uint32_t key = source.Pixel(0, source.Height - 1);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* from = source.Row(StretchedSource(y - box.Top, source.Height, box.Height));
        std::uint32_t* to = target.Row(y);
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = from[StretchedSource(x - box.Left, source.Width, box.Width)];
            if (mode == StretchMode::KeyBottomLeft && pixel == key) continue;
            to[x] = pixel | 0xFF000000u;
        }
    }
}
