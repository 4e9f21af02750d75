#include "compositor/Layers.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <limits>

#include "compositor/PictureOps.h"
#include "compositor/PixelMath.h"
#include "compositor/SampleRuns.h"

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
    // std::floor is a library call without SSE4.1, and this runs twice a row.
    const double shifted = edge + 0.5;
    const int whole = static_cast<int>(shifted);
    return whole - (shifted < whole ? 1 : 0);
}

// A sample's two pixels along one side, the same one twice where it lies past the picture's
// edge: the edge pixel is drawn out, as the raster engine draws a stretched picture.
struct Bounds {
    int first = 0;
    int second = 0;
};

Bounds PixelPair(int index, int size)
{
    if (index < 0)
        return {0, 0};
    if (index >= size - 1)
        return {size - 1, size - 1};
    return {index, index + 1};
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
    : picture(&picture), blender(&SampleBlender::Fastest()), position(position), scale(scale)
{
    if (picture.IsNull() || !(scale > 0.0))
        return;
    const double w = picture.Padded().Width();
    const double h = picture.Padded().Height();
    const double cx = picture.Pivot().X + PivotPicture::Border;
    const double cy = picture.Pivot().Y + PivotPicture::Border;
    straight = angleDegrees == 0.0f;
    const double radians = DegreesToRadians * static_cast<double>(angleDegrees);
    const double sine = straight ? 0.0 : std::sin(radians);
    const double cosine = straight ? 1.0 : std::cos(radians);

    // Target = position + scale * R (p - c), R turning counter-clockwise on screen (y down).
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const PointF corner : {PointF{0, 0}, PointF{w, 0}, PointF{0, h}, PointF{w, h}}) {
        const double px = corner.X - cx, py = corner.Y - cy;
        const double x = position.X + scale * (cosine * px + sine * py);
        const double y = position.Y + scale * (-sine * px + cosine * py);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    box = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.Width = static_cast<int>(std::ceil(maxX)) - box.Left;
    box.Height = static_cast<int>(std::ceil(maxY)) - box.Top;

    m11 = cosine / scale;
    m21 = -sine / scale;
    m12 = sine / scale;
    m22 = cosine / scale;
    dx = cx - m11 * position.X - m21 * position.Y - Nudge;
    dy = cy - m12 * position.X - m22 * position.Y - Nudge;
    perColumnX = 1.0 / m11;
    perColumnY = 1.0 / m12;
    fdx = ToFixed(m11);
    fdy = ToFixed(m12);
    // Where along a row u runs from 0 to the width and v from 0 to the height, less the row's
    // own offset: the lower and upper ends whichever way the row walks.
    const double spanU = w * perColumnX, spanV = h * perColumnY;
    runFromU = std::min(0.0, spanU);
    runToU = std::max(0.0, spanU);
    runFromV = std::min(0.0, spanV);
    runToV = std::max(0.0, spanV);
}

void Turn::Draw(Picture& target, const PixelRect& clip) const
{
    if (!picture || picture->IsNull() || !(scale > 0.0))
        return;
    if (straight) {
        // Not turned at all: the picture lands as a plain or stretched one would.
        const Picture& padded = picture->Padded();
        const double border = PivotPicture::Border;
        const RectF location{position.X - scale * (picture->Pivot().X + border),
                             position.Y - scale * (picture->Pivot().Y + border), scale * padded.Width(),
                             scale * padded.Height()};
        Stretch(padded, location, picture->Style()).Draw(target, clip);
        return;
    }
    const PixelRect area = box.Intersected(clip).Intersected(target.Rect());
    if (!picture->Style().Linear) {
        for (int y = area.Top; y < area.Bottom(); ++y)
            DrawRowNearest(target, y, area.Left, area.Right());
        return;
    }
    // Rows are handed to the blender a batch at a time, so that it sets up once for many.
    constexpr int Batch = 64;
    SampleRow rows[Batch];
    int count = 0;
    for (int y = area.Top; y < area.Bottom(); ++y) {
        if (RowRun(target, y, area.Left, area.Right(), rows[count]) && ++count == Batch) {
            blender->BlendRows(picture->Padded(), fdx, fdy, rows, count, picture->Style().MasterAlpha);
            count = 0;
        }
    }
    if (count > 0)
        blender->BlendRows(picture->Padded(), fdx, fdy, rows, count, picture->Style().MasterAlpha);
}

namespace {

// Along a row, position f + k step (16.16) stays on the picture, 0 <= f + k step < limit, for
// k from first to last - 1; with step > 0, the raster engine's own count of steps left, from a
// position already on it, is floor((limit - f) / step) - first, and with step < 0,
// floor(f / -step) - first. Worked out with sums rather than step by step: a row's ends vary,
// and loops over them cost the processor more in mispredicted branches than the sums.
struct StepsOnPicture {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t countedLeft = 0;  // the raster engine's count from `first`
};

// n / d for n >= 0 and d > 0, in 32 bits where both fit: a 64-bit division takes several
// times as long, and a row needs one or two a side.
std::int64_t Divide(std::int64_t n, std::int64_t d)
{
    if (n <= INT32_MAX && d <= INT32_MAX)
        return static_cast<std::int32_t>(n) / static_cast<std::int32_t>(d);
    return n / d;
}

StepsOnPicture OnPicture(std::int64_t f, std::int64_t step, std::int64_t limit)
{
    constexpr std::int64_t Unbounded = std::int64_t(1) << 40;
    if (step == 0)
        return f >= 0 && f < limit ? StepsOnPicture{0, Unbounded, Unbounded} : StepsOnPicture{};
    if (step > 0) {
        if (f >= limit)
            return {};
        const std::int64_t first = f >= 0 ? 0 : Divide(-f - 1, step) + 1;
        const std::int64_t room = limit - f;
        const std::int64_t whole = Divide(room, step);
        return {first, whole + (whole * step != room ? 1 : 0), whole - first};
    }
    if (f < 0)
        return {};
    const std::int64_t down = -step;
    const std::int64_t first = f < limit ? 0 : Divide(f - limit, down) + 1;
    const std::int64_t whole = Divide(f, down);
    return {first, whole + 1, whole - first};
}

} // namespace

bool Turn::RowRun(Picture& target, int y, int clipLeft, int clipRight, SampleRow& run) const
{
    const Picture& source = picture->Padded();
    const double centreY = y + 0.5;
    // The row's run: the pixels whose centres fall on the picture, 0 <= u <= width and
    // 0 <= v <= height, with u = m11 X + u0 and v = m12 X + v0 along the row.
    const double u0 = m21 * centreY + dx, v0 = m22 * centreY + dy;
    const double from = std::max(runFromU - u0 * perColumnX, runFromV - v0 * perColumnY);
    const double to = std::min(runToU - u0 * perColumnX, runToV - v0 * perColumnY);
    if (!(from < to))
        return false;
    const int start = std::max(FirstCentrePast(from), box.Left);
    const int end = std::min(FirstCentrePast(to), box.Right());
    if (start >= end)
        return false;

    // Positions step from the run's first pixel, as the raster engine steps them. A sample
    // reads the four pixels from its whole position on: only those with all four on the picture
    // show anything, the others reading its transparent border alone.
    const double centreX = start + 0.5;
    const std::int32_t fx0 = ToFixed(u0 + m11 * centreX) - FixedHalf;
    const std::int32_t fy0 = ToFixed(v0 + m12 * centreX) - FixedHalf;
    const StepsOnPicture across = OnPicture(fx0, fdx, std::int64_t(source.Width() - 1) * 65536);
    const StepsOnPicture down = OnPicture(fy0, fdy, std::int64_t(source.Height() - 1) * 65536);
    const std::int64_t firstStep = std::max(across.first, down.first);
    const std::int64_t lastStep = std::min<std::int64_t>({across.last, down.last, end - start});
    if (firstStep >= lastStep)
        return false;
    const int firstInside = start + static_cast<int>(firstStep);
    const int insideEnd = start + static_cast<int>(lastStep);
    // The raster engine samples runs of eight to sixteenths from the first sample on the picture
    // for as far as it counts them to stay on it, and the rest to 256ths.
    const std::int64_t counted = std::min(across.countedLeft - (firstStep - across.first),
                                          down.countedLeft - (firstStep - down.first));
    const int bounded = static_cast<int>(std::min<std::int64_t>(firstInside + std::max<std::int64_t>(counted, 0), end));
    const int fineFrom = firstInside + (bounded - firstInside) / 8 * 8;

    const int left = std::max(firstInside, clipLeft);
    const int right = std::min(insideEnd, clipRight);
    if (left >= right)
        return false;
    run = SampleRow{target.Row(y) + left, right - left, fineFrom - left, target.Width() - left,
                    fx0 + (left - start) * fdx, fy0 + (left - start) * fdy};
    return true;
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
        Put(row, x, source.Pixel(u, v), picture->Style().MasterAlpha);
    }
}

Stretch::Stretch(const Picture& premultiplied, RectF location, LayerStyle style)
    : picture(&premultiplied), location(location), style(style)
{
    if (premultiplied.IsNull() || !(location.Width > 0.0) || !(location.Height > 0.0))
        return;
    plain = location.Width == premultiplied.Width() && location.Height == premultiplied.Height()
        && location.Left == std::floor(location.Left) && location.Top == std::floor(location.Top);
    const int left = FirstCentrePast(location.Left);
    const int top = FirstCentrePast(location.Top);
    box = {left, top, FirstCentrePast(location.Left + location.Width) - left,
           FirstCentrePast(location.Top + location.Height) - top};
}

void Stretch::Draw(Picture& target, const PixelRect& clip) const
{
    if (box.IsEmpty())
        return;
    const PixelRect area = box.Intersected(clip).Intersected(target.Rect());
    if (area.IsEmpty())
        return;
    if (plain) {
        BlendOver(*picture, area.Translated(-box.Left, -box.Top), target, area.Left, area.Top, style.MasterAlpha);
        return;
    }
    const Picture& source = *picture;
    const double m11 = source.Width() / location.Width;
    const double m22 = source.Height() / location.Height;
    const double dx = -location.Left * m11 - Nudge;
    const double dy = -location.Top * m22 - Nudge;
    const std::int32_t fdx = ToFixed(m11);
    for (int y = area.Top; y < area.Bottom(); ++y) {
        std::uint32_t* row = target.Row(y);
        // Steps are counted from the start of the row's run, as the raster engine counts them.
        std::int32_t fx = ToFixed(m11 * (box.Left + 0.5) + dx) + fdx * (area.Left - box.Left);
        const std::int32_t fyExact = ToFixed(m22 * (y + 0.5) + dy);
        if (!style.Linear) {
            const int v = std::clamp(fyExact >> 16, 0, source.Height() - 1);
            for (int x = area.Left; x < area.Right(); ++x, fx += fdx)
                Put(row, x, source.Pixel(std::clamp(fx >> 16, 0, source.Width() - 1), v), style.MasterAlpha);
            continue;
        }
        fx -= FixedHalf;
        const std::int32_t fy = fyExact - FixedHalf;
        const Bounds v = PixelPair(fy >> 16, source.Height());
        const std::uint32_t* upper = source.Row(v.first);
        const std::uint32_t* lower = source.Row(v.second);
        const std::uint32_t dyWeight = static_cast<std::uint32_t>(fy & 0xffff) >> 8;
        for (int x = area.Left; x < area.Right(); ++x, fx += fdx) {
            const Bounds u = PixelPair(fx >> 16, source.Width());
            const std::uint32_t left = pixel::Mix256(upper[u.first], 256 - dyWeight, lower[u.first], dyWeight);
            const std::uint32_t right = pixel::Mix256(upper[u.second], 256 - dyWeight, lower[u.second], dyWeight);
            const std::uint32_t dxWeight = static_cast<std::uint32_t>(fx & 0xffff) >> 8;
            Put(row, x, pixel::Mix256(left, 256 - dxWeight, right, dxWeight), style.MasterAlpha);
        }
    }
}
