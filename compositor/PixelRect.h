#pragma once
// Rectangles and points of the compositor. PixelRect holds whole pixels: left and top are the
// first column and row inside, Right() and Bottom() the first ones past it, so a rectangle of
// no width or height is empty wherever it lies.
#include <algorithm>

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(width) * height; }

    bool Contains(const PixelRect& other) const
    {
        return other.IsEmpty()
            || (!IsEmpty() && other.left >= left && other.top >= top && other.Right() <= Right()
                && other.Bottom() <= Bottom());
    }
    bool Intersects(const PixelRect& other) const { return !Intersected(other).IsEmpty(); }

    PixelRect Intersected(const PixelRect& other) const
    {
        const int l = std::max(left, other.left);
        const int t = std::max(top, other.top);
        const int r = std::min(Right(), other.Right());
        const int b = std::min(Bottom(), other.Bottom());
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect United(const PixelRect& other) const
    {
        if (IsEmpty())
            return other.IsEmpty() ? PixelRect{} : other;
        if (other.IsEmpty())
            return *this;
        const int l = std::min(left, other.left);
        const int t = std::min(top, other.top);
        return {l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
    }

    PixelRect Translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }

    bool operator==(const PixelRect&) const = default;
};

struct PointF {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PointF&) const = default;
};

// A rectangle in fractional pixels, where a picture is stretched to.
struct RectF {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool operator==(const RectF&) const = default;
};
