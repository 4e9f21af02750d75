#include "compositor/PictureOps.h"

#include <algorithm>
#include <cstring>

#include "compositor/PixelMath.h"
#include "compositor/SampleKernels.h"

#ifdef SORVANE_VECTOR_KERNELS
#include <emmintrin.h>
#endif

namespace {

// The source area and the place it lands, both cut to what lies inside both pictures.
bool ClipCopy(const Picture& source, PixelRect& sourceArea, const Picture& target, int& left, int& top)
{
    PixelRect from = sourceArea.Intersected(source.Rect());
    left += from.Left - sourceArea.Left;
    top += from.Top - sourceArea.Top;
    const PixelRect to = PixelRect{left, top, from.Width, from.Height}.Intersected(target.Rect());
    from = {from.Left + to.Left - left, from.Top + to.Top - top, to.Width, to.Height};
    sourceArea = from;
    left = to.Left;
    top = to.Top;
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

}  // namespace

void CopyOpaque(const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top)
{
    PixelRect from = sourceArea;
    if (!ClipCopy(source, from, target, left, top)) return;
    const std::size_t bytes = static_cast<std::size_t>(from.Width) * sizeof(std::uint32_t);
    for (int y = 0; y < from.Height; ++y)
        std::memcpy(target.Row(top + y) + left, source.Row(from.Top + y) + from.Left, bytes);
}

namespace {

// Source over destination for a row, four pixels at a time where it can. A hub ring is mostly
// nothing (its hole and corners) or fully opaque, and those need no arithmetic at all.
void BlendRow(const std::uint32_t* s, std::uint32_t* d, int count)
{
    int x = 0;
#ifdef SORVANE_VECTOR_KERNELS
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    const auto scale = [&](__m128i channels, __m128i a) {
        const __m128i t = _mm_mullo_epi16(channels, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    const auto over = [&](__m128i source, __m128i under) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
        return _mm_add_epi16(source, scale(under, _mm_sub_epi16(full, alpha)));
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), source);
            continue;
        }
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i low = over(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(under, zero));
        const __m128i high = over(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(under, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) d[x] = pixel::Over(s[x], d[x]);
}

}  // namespace

void BlendOver(
    const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top, std::uint8_t masterAlpha)
{
    PixelRect from = sourceArea;
    if (masterAlpha == 0 || !ClipCopy(source, from, target, left, top)) return;
    for (int y = 0; y < from.Height; ++y) {
        const std::uint32_t* s = source.Row(from.Top + y) + from.Left;
        std::uint32_t* d = target.Row(top + y) + left;
        if (masterAlpha == 255) {
            BlendRow(s, d, from.Width);
            continue;
        }
        for (int x = 0; x < from.Width; ++x) d[x] = pixel::Over(s[x], d[x], masterAlpha);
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
    if (source.IsNull()) return;
    const PixelRect halfRect{0, 0, (source.Width() + 1) / 2, (source.Height() + 1) / 2};
    const PixelRect area = targetArea.Intersected(halfRect).Intersected(target.Rect());
    for (int y = area.Top; y < area.Bottom(); ++y) {
        std::uint32_t* row = target.Row(y);
        for (int x = area.Left; x < area.Right(); ++x) row[x] = HalfPixel(source, x, y);
    }
}
