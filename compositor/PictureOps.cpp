#include "compositor/PictureOps.h"

#include <algorithm>
#include <cstring>

#include "compositor/PixelMath.h"

namespace {

// The source area and the place it lands, both cut to what lies inside both pictures.
bool ClipCopy(const Picture& source, PixelRect& sourceArea, const Picture& target, int& left, int& top)
{
    PixelRect from = sourceArea.Intersected(source.Rect());
    left += from.left - sourceArea.left;
    top += from.top - sourceArea.top;
    const PixelRect to = PixelRect{left, top, from.width, from.height}.Intersected(target.Rect());
    from = {from.left + to.left - left, from.top + to.top - top, to.width, to.height};
    sourceArea = from;
    left = to.left;
    top = to.top;
    return !to.IsEmpty();
}

// A half-size pixel is the mix of the two rows, then of the two columns, of its square, each
// step weighted 129 to 127 toward the upper left and cut to whole levels. QPainter's smooth
// shrinking samples a hair above and left of the square's centre, which is where those weights
// come from.
constexpr std::uint32_t NearWeight = 129;
constexpr std::uint32_t FarWeight = 127;

std::uint32_t HalfPixel(const Picture& source, int x, int y)
{
    const int x0 = std::min(2 * x, source.Width() - 1);
    const int x1 = std::min(2 * x + 1, source.Width() - 1);
    const std::uint32_t* upper = source.Row(std::min(2 * y, source.Height() - 1));
    const std::uint32_t* lower = source.Row(std::min(2 * y + 1, source.Height() - 1));
    const std::uint32_t left = pixel::Mix256(upper[x0], NearWeight, lower[x0], FarWeight);
    const std::uint32_t right = pixel::Mix256(upper[x1], NearWeight, lower[x1], FarWeight);
    return pixel::Mix256(left, NearWeight, right, FarWeight);
}

} // namespace

void CopyOpaque(const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top)
{
    PixelRect from = sourceArea;
    if (!ClipCopy(source, from, target, left, top))
        return;
    const std::size_t bytes = static_cast<std::size_t>(from.width) * sizeof(std::uint32_t);
    for (int y = 0; y < from.height; ++y)
        std::memcpy(target.Row(top + y) + left, source.Row(from.top + y) + from.left, bytes);
}

void BlendOver(const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top,
               std::uint8_t masterAlpha)
{
    PixelRect from = sourceArea;
    if (masterAlpha == 0 || !ClipCopy(source, from, target, left, top))
        return;
    for (int y = 0; y < from.height; ++y) {
        const std::uint32_t* s = source.Row(from.top + y) + from.left;
        std::uint32_t* d = target.Row(top + y) + left;
        for (int x = 0; x < from.width; ++x)
            d[x] = pixel::Over(s[x], d[x], masterAlpha);
    }
}

Picture HalfSize(const Picture& source)
{
    Picture half((source.Width() + 1) / 2, (source.Height() + 1) / 2);
    HalveInto(source, half, half.Rect());
    return half;
}

void HalveInto(const Picture& source, Picture& target, const PixelRect& targetArea)
{
    if (source.IsNull())
        return;
    const PixelRect halfRect{0, 0, (source.Width() + 1) / 2, (source.Height() + 1) / 2};
    const PixelRect area = targetArea.Intersected(halfRect).Intersected(target.Rect());
    for (int y = area.top; y < area.Bottom(); ++y) {
        std::uint32_t* row = target.Row(y);
        for (int x = area.left; x < area.Right(); ++x)
            row[x] = HalfPixel(source, x, y);
    }
}
