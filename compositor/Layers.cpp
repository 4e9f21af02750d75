#include "compositor/Layers.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <limits>

#include "compositor/FixedPoint.h"
#include "compositor/PictureOps.h"
#include "compositor/PixelMath.h"
#include "compositor/SampleRuns.h"

using namespace fixedpoint;

namespace {

constexpr double DegreesToRadians = 0.017453292519943295769;

// A sample's two pixels along one side, the same one twice where it lies past the picture's
// edge: the edge pixel is drawn out, as the raster engine draws a stretched picture.
struct Bounds {
    int first = 0;
    int second = 0;
};

Bounds PixelPair(int index, int size)
{
    if (index < 0) return {0, 0};
    if (index >= size - 1) return {size - 1, size - 1};
    return {index, index + 1};
}

void Put(std::uint32_t* row, int x, std::uint32_t value, std::uint8_t masterAlpha)
{
    if (value != 0) row[x] = pixel::Over(value, row[x], masterAlpha);
}

// How far from a pixel a sample still reads it: a bilinear sample mixes the four pixels from
// half a pixel back of its position, so pixel i is read from i - 0.5 up to i + 1.5 (a nearest
// or straight sample reads less). The fixed-point steps along a row stray by a few 65536ths of
// a pixel, which the extra 32nd covers many times over.
constexpr double Reach = 0.5 + 1.0 / 32.0;

double Cross(PointF o, PointF a, PointF b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

// The convex hull of the points, in order round it (Andrew's monotone chain).
std::vector<PointF> Hull(std::vector<PointF> points)
{
    std::sort(points.begin(), points.end(), [](PointF a, PointF b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<PointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const PointF p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
        hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0.0) --k;
        hull[k++] = *it;
    }
    hull.resize(k - 1);
    return hull;
}

// Where a sample can read anything but transparent pixels: around each row's first and last
// such pixel, as far as a sample reaches, and the hull of all of that.
std::vector<PointF> OutlineOf(const Picture& padded)
{
    std::vector<PointF> corners;
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    for (int y = 0; y < padded.Height(); ++y) {
        const std::uint32_t* row = padded.Row(y);
        int first = 0, last = padded.Width() - 1;
        while (first <= last && row[first] == 0) ++first;
        if (first > last) continue;
        while (row[last] == 0) --last;
        const double l = first - Reach, r = last + 1 + Reach, t = y - Reach, b = y + 1 + Reach;
        corners.insert(corners.end(), {PointF{l, t}, PointF{l, b}, PointF{r, t}, PointF{r, b}});
        left = std::min(left, l), right = std::max(right, r), top = std::min(top, t), bottom = std::max(bottom, b);
    }
    if (corners.empty()) return {};
    std::vector<PointF> hull = Hull(std::move(corners));
    if (hull.size() > static_cast<std::size_t>(PivotPicture::MaxOutline))
        return {PointF{left, top}, PointF{right, top}, PointF{right, bottom}, PointF{left, bottom}};
    return hull;
}

}  // namespace

PivotPicture::PivotPicture(const Picture& premultiplied, PointF pivot, LayerStyle style)
    : padded_(premultiplied.IsNull()
                  ? Picture()
                  : Picture(premultiplied.Width() + 2 * Border, premultiplied.Height() + 2 * Border)),
      pivot_(pivot),
      style_(style)
{
    if (!premultiplied.IsNull()) CopyOpaque(premultiplied, premultiplied.Rect(), padded_, Border, Border);
    outline_ = OutlineOf(padded_);
}

Turn::Turn(const PivotPicture& picture, float angleDegrees, double scale, PointF position)
    : picture_(&picture), blender_(&SampleBlender::Fastest()), position_(position), scale_(scale)
{
    if (picture.IsNull() || !(scale > 0.0)) return;
    const double w = picture.Padded().Width();
    const double h = picture.Padded().Height();
    const double cx = picture.Pivot().X + PivotPicture::Border;
    const double cy = picture.Pivot().Y + PivotPicture::Border;
    straight_ = angleDegrees == 0.0f;
    const double radians = DegreesToRadians * static_cast<double>(angleDegrees);
    const double sine = straight_ ? 0.0 : std::sin(radians);
    const double cosine = straight_ ? 1.0 : std::cos(radians);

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
    for (const PointF corner : picture.Outline()) {
        const double px = corner.X - cx, py = corner.Y - cy;
        outline_[static_cast<std::size_t>(outlineCorners_++)] =
            PointF{position.X + scale * (cosine * px + sine * py), position.Y + scale * (-sine * px + cosine * py)};
    }
    box_ = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box_.Width = static_cast<int>(std::ceil(maxX)) - box_.Left;
    box_.Height = static_cast<int>(std::ceil(maxY)) - box_.Top;

    m11_ = cosine / scale;
    m21_ = -sine / scale;
    m12_ = sine / scale;
    m22_ = cosine / scale;
    dx_ = cx - m11_ * position.X - m21_ * position.Y - Nudge;
    dy_ = cy - m12_ * position.X - m22_ * position.Y - Nudge;
    perColumnX_ = 1.0 / m11_;
    perColumnY_ = 1.0 / m12_;
    fdx_ = ToFixed(m11_);
    fdy_ = ToFixed(m12_);
    perStepX_ = fdx_ != 0 ? 1.0 / std::abs(static_cast<double>(fdx_)) : 0.0;
    perStepY_ = fdy_ != 0 ? 1.0 / std::abs(static_cast<double>(fdy_)) : 0.0;
    // Where along a row u runs from 0 to the width and v from 0 to the height, less the row's
    // own offset: the lower and upper ends whichever way the row walks.
    const double spanU = w * perColumnX_, spanV = h * perColumnY_;
    runFromU_ = std::min(0.0, spanU);
    runToU_ = std::max(0.0, spanU);
    runFromV_ = std::min(0.0, spanV);
    runToV_ = std::max(0.0, spanV);
}

void Turn::Draw(Picture& target, const PixelRect& clip) const
{
    if (!picture_ || picture_->IsNull() || !(scale_ > 0.0)) return;
    if (straight_) {
        Straight().Draw(target, clip);
        return;
    }
    const PixelRect area = box_.Intersected(clip).Intersected(target.Rect());
    if (!picture_->Style().Linear) {
        for (int y = area.Top; y < area.Bottom(); ++y)
            DrawRowNearest(RowOut{&target, 0, 0}, y, area.Left, area.Right());
        return;
    }
    const RowOut out{&target, 0, 0};
    // Rows are handed over a batch at a time: their starts are worked out together, and the
    // blender sets up once for many.
    RowSpan rows[RowBatch];
    int count = 0;
    for (int y = area.Top; y < area.Bottom(); ++y) {
        rows[count++] = RowSpan{y, area.Left, area.Right()};
        if (count == RowBatch) {
            DrawRows(out, rows, count);
            count = 0;
        }
    }
    DrawRows(out, rows, count);
}

namespace {

// std::floor and std::ceil are library calls without SSE4.1, and these run for every row.
int FloorToInt(double value)
{
    const int whole = static_cast<int>(value);
    return whole - (value < whole ? 1 : 0);
}

int CeilToInt(double value) { return -FloorToInt(-value); }

}  // namespace

void Turn::RowCovers(int top, int bottom, int* left, int* right) const
{
    const int rows = bottom - top;
    for (int i = 0; i < rows; ++i) left[i] = INT_MAX, right[i] = INT_MIN;
    // The pixels whose centres lie between an edge's crossings of a row: a centre at x is in
    // from ceil(x - 0.5) and up to floor(x - 0.5).
    const auto cross = [&](int i, double x) {
        left[i] = std::min(left[i], CeilToInt(x - 0.5));
        right[i] = std::max(right[i], FloorToInt(x - 0.5) + 1);
    };
    for (int k = 0; k < outlineCorners_; ++k) {
        const PointF a = outline_[static_cast<std::size_t>(k)];
        const PointF b = outline_[static_cast<std::size_t>(k + 1 == outlineCorners_ ? 0 : k + 1)];
        const double low = std::min(a.Y, b.Y), high = std::max(a.Y, b.Y);
        const int first = std::max(CeilToInt(low - 0.5), top);
        const int last = std::min(FloorToInt(high - 0.5), bottom - 1);
        if (a.Y == b.Y) {
            for (int y = first; y <= last; ++y) cross(y - top, a.X), cross(y - top, b.X);
            continue;
        }
        const double slope = (b.X - a.X) / (b.Y - a.Y);
        for (int y = first; y <= last; ++y) cross(y - top, a.X + (y + 0.5 - a.Y) * slope);
    }
    for (int i = 0; i < rows; ++i) {
        left[i] = std::max(left[i], box_.Left);
        right[i] = std::min(right[i], box_.Right());
    }
}

bool Turn::RowCover(int y, int& left, int& right) const
{
    const double centreY = y + 0.5;
    double from = std::numeric_limits<double>::max(), to = -from;
    for (int i = 0; i < outlineCorners_; ++i) {
        const PointF a = outline_[static_cast<std::size_t>(i)];
        const PointF b = outline_[static_cast<std::size_t>(i + 1 == outlineCorners_ ? 0 : i + 1)];
        if ((centreY < a.Y && centreY < b.Y) || (centreY > a.Y && centreY > b.Y)) continue;
        const double x = a.Y == b.Y ? a.X : a.X + (centreY - a.Y) * (b.X - a.X) / (b.Y - a.Y);
        const double other = a.Y == b.Y ? b.X : x;
        from = std::min({from, x, other});
        to = std::max({to, x, other});
    }
    if (from > to) return false;
    // The pixels whose centres lie from `from` to `to`.
    left = std::max(static_cast<int>(std::ceil(from - 0.5)), box_.Left);
    right = std::min(static_cast<int>(std::floor(to - 0.5)) + 1, box_.Right());
    return left < right;
}

Stretch Turn::Straight() const
{
    const Picture& padded = picture_->Padded();
    const double border = PivotPicture::Border;
    const RectF location{position_.X - scale_ * (picture_->Pivot().X + border),
        position_.Y - scale_ * (picture_->Pivot().Y + border), scale_ * padded.Width(), scale_ * padded.Height()};
    return Stretch(padded, location, picture_->Style());
}

void Turn::DrawSpans(Picture& picture, std::span<const RowSpan> spans, int originLeft, int originTop) const
{
    if (!picture_ || picture_->IsNull() || !(scale_ > 0.0)) return;
    if (straight_) {
        const Stretch straight = Straight();
        for (const RowSpan& s : spans) straight.Draw(picture, s.Rect(), originLeft, originTop);
        return;
    }
    // The target's pixels the picture holds.
    const PixelRect area = box_.Intersected(picture.Rect().Translated(originLeft, originTop));
    const RowOut out{&picture, originLeft, originTop};
    RowSpan rows[RowBatch];
    int count = 0;
    for (const RowSpan& s : spans) {
        const int left = std::max(s.Left, area.Left);
        const int right = std::min(s.Right, area.Right());
        if (left >= right) continue;
        const int top = std::max(s.Y, area.Top), bottom = std::min(s.Y + s.Height, area.Bottom());
        for (int y = top; y < bottom; ++y) {
            if (!picture_->Style().Linear) {
                DrawRowNearest(out, y, left, right);
                continue;
            }
            rows[count++] = RowSpan{y, left, right};
            if (count == RowBatch) {
                DrawRows(out, rows, count);
                count = 0;
            }
        }
    }
    DrawRows(out, rows, count);
}

void Turn::DrawRowNearest(const RowOut& out, int y, int clipLeft, int clipRight) const
{
    const Picture& source = picture_->Padded();
    const double centreY = y + 0.5;
    std::uint32_t* row = out.Into->Row(y - out.OriginTop);
    for (int x = clipLeft; x < clipRight; ++x) {
        const double centreX = x + 0.5;
        const int u = ToFixed(m21_ * centreY + m11_ * centreX + dx_) >> 16;
        const int v = ToFixed(m22_ * centreY + m12_ * centreX + dy_) >> 16;
        if (u < 0 || v < 0 || u >= source.Width() || v >= source.Height()) continue;
        Put(row, x - out.OriginLeft, source.Pixel(u, v), picture_->Style().MasterAlpha);
    }
}

Stretch::Stretch(const Picture& premultiplied, RectF location, LayerStyle style)
    : picture_(&premultiplied), location_(location), style_(style)
{
    if (premultiplied.IsNull() || !(location.Width > 0.0) || !(location.Height > 0.0)) return;
    plain_ = location.Width == premultiplied.Width() && location.Height == premultiplied.Height() &&
             location.Left == std::floor(location.Left) && location.Top == std::floor(location.Top);
    const int left = FirstCentrePast(location.Left);
    const int top = FirstCentrePast(location.Top);
    box_ = {left, top, FirstCentrePast(location.Left + location.Width) - left,
        FirstCentrePast(location.Top + location.Height) - top};
}

void Stretch::Draw(Picture& target, const PixelRect& clip, int originLeft, int originTop) const
{
    if (box_.IsEmpty()) return;
    const PixelRect area = box_.Intersected(clip).Intersected(target.Rect().Translated(originLeft, originTop));
    if (area.IsEmpty()) return;
    if (plain_) {
        BlendOver(*picture_, area.Translated(-box_.Left, -box_.Top), target, area.Left - originLeft,
            area.Top - originTop, style_.MasterAlpha);
        return;
    }
    const Picture& source = *picture_;
    const double m11 = source.Width() / location_.Width;
    const double m22 = source.Height() / location_.Height;
    const double dx = -location_.Left * m11 - Nudge;
    const double dy = -location_.Top * m22 - Nudge;
    const std::int32_t fdx = ToFixed(m11);
    for (int y = area.Top; y < area.Bottom(); ++y) {
        std::uint32_t* row = target.Row(y - originTop);
        // Steps are counted from the start of the row's run, as the raster engine counts them.
        std::int32_t fx = ToFixed(m11 * (box_.Left + 0.5) + dx) + fdx * (area.Left - box_.Left);
        const std::int32_t fyExact = ToFixed(m22 * (y + 0.5) + dy);
        if (!style_.Linear) {
            const int v = std::clamp(fyExact >> 16, 0, source.Height() - 1);
            for (int x = area.Left; x < area.Right(); ++x, fx += fdx)
                Put(row, x - originLeft, source.Pixel(std::clamp(fx >> 16, 0, source.Width() - 1), v),
                    style_.MasterAlpha);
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
            Put(row, x - originLeft, pixel::Mix256(left, 256 - dxWeight, right, dxWeight), style_.MasterAlpha);
        }
    }
}
