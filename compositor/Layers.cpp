#include "compositor/Layers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "compositor/PictureOps.h"
#include "compositor/PixelMath.h"

namespace {

constexpr double FixedOne = 65536.0;
constexpr std::int32_t FixedHalf = 32768;
// Where a target pixel's centre lands on the picture is taken a 65536th of a pixel short, as the
// raster engine does, so that exact halves fall to the near side of a pixel boundary.
constexpr double Nudge = 1.0 / 65536.0;
constexpr double DegreesToRadians = 0.017453292519943295769;

// A coordinate in 16.16 fixed point, truncated toward zero as a C++ conversion does.
std::int32_t ToFixed(double value)
{
    return static_cast<std::int32_t>(value * FixedOne);
}

// The first pixel whose centre lies past edge. A picture covers the pixels whose centres lie
// past its leading edge and up to its trailing edge, so a centre right on an edge belongs to
// the picture before it, as QPainter draws it.
int FirstCentrePast(double edge)
{
    return static_cast<int>(std::floor(edge + 0.5));
}

struct Bounds {
    int first = 0;  // a sample's two pixels, the same one where it lies past the picture's edge
    int second = 0;
    bool inside = false;
};

Bounds PixelPair(int index, int size)
{
    if (index < 0)
        return {0, 0, false};
    if (index >= size - 1)
        return {size - 1, size - 1, false};
    return {index, index + 1, true};
}

std::uint32_t Sample256(const Picture& picture, std::int32_t fx, std::int32_t fy)
{
    const Bounds x = PixelPair(fx >> 16, picture.Width());
    const Bounds y = PixelPair(fy >> 16, picture.Height());
    const std::uint32_t* upper = picture.Row(y.first);
    const std::uint32_t* lower = picture.Row(y.second);
    return pixel::Bilinear256(upper[x.first], upper[x.second], lower[x.first], lower[x.second],
                              static_cast<std::uint32_t>(fx & 0xffff) >> 8, static_cast<std::uint32_t>(fy & 0xffff) >> 8);
}

// A position's fraction in sixteenths, rounded from its 256ths; 16 means the next pixel whole.
std::uint32_t Sixteenths(std::int32_t f)
{
    return ((static_cast<std::uint32_t>(f & 0xffff) >> 8) + 8) >> 4;
}

void Put(std::uint32_t* row, int x, std::uint32_t value, std::uint8_t masterAlpha)
{
    if (value != 0)
        row[x] = pixel::Over(value, row[x], masterAlpha);
}

} // namespace

PivotPicture::PivotPicture(const Picture& premultiplied, PointF pivot, LayerStyle style)
    : padded(premultiplied.IsNull() ? Picture() : Picture(premultiplied.Width() + 2 * Border,
                                                          premultiplied.Height() + 2 * Border)),
      pivot(pivot), style(style)
{
    if (!premultiplied.IsNull())
        CopyOpaque(premultiplied, premultiplied.Rect(), padded, Border, Border);
}

Turn::Turn(const PivotPicture& picture, float angleDegrees, double scale, PointF position)
    : picture(&picture), position(position), scale(scale)
{
    if (picture.IsNull() || !(scale > 0.0))
        return;
    const double w = picture.Padded().Width();
    const double h = picture.Padded().Height();
    const double cx = picture.Pivot().x + PivotPicture::Border;
    const double cy = picture.Pivot().y + PivotPicture::Border;
    straight = angleDegrees == 0.0f;
    const double radians = DegreesToRadians * static_cast<double>(angleDegrees);
    const double sine = straight ? 0.0 : std::sin(radians);
    const double cosine = straight ? 1.0 : std::cos(radians);

    // Target = position + scale * R (p - c), R turning counter-clockwise on screen (y down).
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const PointF corner : {PointF{0, 0}, PointF{w, 0}, PointF{0, h}, PointF{w, h}}) {
        const double px = corner.x - cx, py = corner.y - cy;
        const double x = position.x + scale * (cosine * px + sine * py);
        const double y = position.y + scale * (-sine * px + cosine * py);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    box = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.width = static_cast<int>(std::ceil(maxX)) - box.left;
    box.height = static_cast<int>(std::ceil(maxY)) - box.top;

    m11 = cosine / scale;
    m21 = -sine / scale;
    m12 = sine / scale;
    m22 = cosine / scale;
    dx = cx - m11 * position.x - m21 * position.y - Nudge;
    dy = cy - m12 * position.x - m22 * position.y - Nudge;
}

void Turn::Draw(Picture& target, const PixelRect& clip) const
{
    if (!picture || picture->IsNull() || !(scale > 0.0))
        return;
    if (straight) {
        // Not turned at all: the picture lands as a plain or stretched one would.
        const Picture& padded = picture->Padded();
        const double border = PivotPicture::Border;
        const RectF location{position.x - scale * (picture->Pivot().x + border),
                             position.y - scale * (picture->Pivot().y + border), scale * padded.Width(),
                             scale * padded.Height()};
        Stretch(padded, location, picture->Style()).Draw(target, clip);
        return;
    }
    const PixelRect area = box.Intersected(clip).Intersected(target.Rect());
    for (int y = area.top; y < area.Bottom(); ++y) {
        if (picture->Style().linear)
            DrawRow(target, y, area.left, area.Right());
        else
            DrawRowNearest(target, y, area.left, area.Right());
    }
}

void Turn::DrawRow(Picture& target, int y, int clipLeft, int clipRight) const
{
    const Picture& source = picture->Padded();
    const double w = source.Width(), h = source.Height();
    const double centreY = y + 0.5;
    // The row's run: the pixels whose centres fall on the picture.
    const double u0 = m21 * centreY + dx, v0 = m22 * centreY + dy;
    double from = -std::numeric_limits<double>::max(), to = std::numeric_limits<double>::max();
    const auto limit = [&](double slope, double offset, double size) {
        const double a = (0.0 - offset) / slope, b = (size - offset) / slope;
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    };
    limit(m11, u0, w);
    limit(m12, v0, h);
    if (!(from < to))
        return;
    const int start = std::max(FirstCentrePast(from), box.left);
    const int end = std::min(FirstCentrePast(to), box.Right());
    if (start >= end)
        return;

    const std::int32_t fdx = ToFixed(m11);
    const std::int32_t fdy = ToFixed(m12);
    const double centreX = start + 0.5;
    std::int32_t fx = ToFixed(m21 * centreY + m11 * centreX + dx) - FixedHalf;
    std::int32_t fy = ToFixed(m22 * centreY + m12 * centreX + dy) - FixedHalf;
    const std::int32_t lastX = static_cast<std::int32_t>(source.Width() - 1);
    const std::int32_t lastY = static_cast<std::int32_t>(source.Height() - 1);
    std::uint32_t* row = target.Row(y);
    const std::uint8_t alpha = picture->Style().masterAlpha;
    const auto inside = [&](std::int32_t fx, std::int32_t fy) {
        return (fx >> 16) >= 0 && (fx >> 16) < lastX && (fy >> 16) >= 0 && (fy >> 16) < lastY;
    };

    // Up to the first sample with all four of its pixels on the picture: only its transparent
    // border is read there, so nothing shows.
    int x = start;
    for (; x < end && !inside(fx, fy); ++x)
        fx += fdx, fy += fdy;
    // How far the samples stay on the picture, as the raster engine works it out.
    int bounded = end;
    const auto steps = [&](std::int64_t room, std::int32_t step) {
        bounded = std::min<std::int64_t>(bounded, x + room / step);
    };
    if (fdx > 0) steps(std::int64_t(lastX) * 65536 - fx, fdx);
    else if (fdx < 0) steps(-std::int64_t(fx), fdx);
    if (fdy > 0) steps(std::int64_t(lastY) * 65536 - fy, fdy);
    else if (fdy < 0) steps(-std::int64_t(fy), fdy);

    // Runs of eight in the middle, sampled to sixteenths of a pixel.
    for (; x + 8 <= bounded; x += 8) {
        for (int i = 0; i < 8; ++i, fx += fdx, fy += fdy) {
            if (x + i < clipLeft || x + i >= clipRight)
                continue;
            const std::uint32_t* upper = source.Row(fy >> 16) + (fx >> 16);
            const std::uint32_t* lower = upper + source.Stride();
            if ((upper[0] | upper[1] | lower[0] | lower[1]) == 0)
                continue;
            Put(row, x + i, pixel::Bilinear16(upper[0], upper[1], lower[0], lower[1], Sixteenths(fx), Sixteenths(fy)),
                alpha);
        }
    }
    // The rest of the row to 256ths.
    for (; x < end; ++x, fx += fdx, fy += fdy) {
        if (x < clipLeft || x >= clipRight || !inside(fx, fy))
            continue;
        Put(row, x, Sample256(source, fx, fy), alpha);
    }
}

void Turn::DrawRowNearest(Picture& target, int y, int clipLeft, int clipRight) const
{
    const Picture& source = picture->Padded();
    const double centreY = y + 0.5;
    std::uint32_t* row = target.Row(y);
    for (int x = clipLeft; x < clipRight; ++x) {
        const double centreX = x + 0.5;
        const int u = ToFixed(m21 * centreY + m11 * centreX + dx) >> 16;
        const int v = ToFixed(m22 * centreY + m12 * centreX + dy) >> 16;
        if (u < 0 || v < 0 || u >= source.Width() || v >= source.Height())
            continue;
        Put(row, x, source.Pixel(u, v), picture->Style().masterAlpha);
    }
}

Stretch::Stretch(const Picture& premultiplied, RectF location, LayerStyle style)
    : picture(&premultiplied), location(location), style(style)
{
    if (premultiplied.IsNull() || !(location.width > 0.0) || !(location.height > 0.0))
        return;
    plain = location.width == premultiplied.Width() && location.height == premultiplied.Height()
        && location.left == std::floor(location.left) && location.top == std::floor(location.top);
    const int left = FirstCentrePast(location.left);
    const int top = FirstCentrePast(location.top);
    box = {left, top, FirstCentrePast(location.left + location.width) - left,
           FirstCentrePast(location.top + location.height) - top};
}

void Stretch::Draw(Picture& target, const PixelRect& clip) const
{
    if (box.IsEmpty())
        return;
    const PixelRect area = box.Intersected(clip).Intersected(target.Rect());
    if (area.IsEmpty())
        return;
    if (plain) {
        BlendOver(*picture, area.Translated(-box.left, -box.top), target, area.left, area.top, style.masterAlpha);
        return;
    }
    const Picture& source = *picture;
    const double m11 = source.Width() / location.width;
    const double m22 = source.Height() / location.height;
    const double dx = -location.left * m11 - Nudge;
    const double dy = -location.top * m22 - Nudge;
    const std::int32_t fdx = ToFixed(m11);
    for (int y = area.top; y < area.Bottom(); ++y) {
        std::uint32_t* row = target.Row(y);
        // Steps are counted from the start of the row's run, as the raster engine counts them.
        std::int32_t fx = ToFixed(m11 * (box.left + 0.5) + dx) + fdx * (area.left - box.left);
        const std::int32_t fyExact = ToFixed(m22 * (y + 0.5) + dy);
        if (!style.linear) {
            const int v = std::clamp(fyExact >> 16, 0, source.Height() - 1);
            for (int x = area.left; x < area.Right(); ++x, fx += fdx)
                Put(row, x, source.Pixel(std::clamp(fx >> 16, 0, source.Width() - 1), v), style.masterAlpha);
            continue;
        }
        fx -= FixedHalf;
        const std::int32_t fy = fyExact - FixedHalf;
        const Bounds v = PixelPair(fy >> 16, source.Height());
        const std::uint32_t* upper = source.Row(v.first);
        const std::uint32_t* lower = source.Row(v.second);
        const std::uint32_t dyWeight = static_cast<std::uint32_t>(fy & 0xffff) >> 8;
        for (int x = area.left; x < area.Right(); ++x, fx += fdx) {
            const Bounds u = PixelPair(fx >> 16, source.Width());
            const std::uint32_t left = pixel::Mix256(upper[u.first], 256 - dyWeight, lower[u.first], dyWeight);
            const std::uint32_t right = pixel::Mix256(upper[u.second], 256 - dyWeight, lower[u.second], dyWeight);
            const std::uint32_t dxWeight = static_cast<std::uint32_t>(fx & 0xffff) >> 8;
            Put(row, x, pixel::Mix256(left, 256 - dxWeight, right, dxWeight), style.masterAlpha);
        }
    }
}
