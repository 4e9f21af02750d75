#pragma once
// Rectangles and points in pixels: the window on the screen, its title panel, the compositor's
// pieces. PixelRect holds whole pixels: Left and Top are the first column and row inside, Right()
// and Bottom() the first ones past it, so a rectangle of no width or height is empty wherever it
// lies.
#include <algorithm>

struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(Width) * Height; }

    bool Contains(const PixelRect& other) const
    {
        return other.IsEmpty() || (!IsEmpty() && other.Left >= Left && other.Top >= Top && other.Right() <= Right() &&
                                      other.Bottom() <= Bottom());
    }
    bool Intersects(const PixelRect& other) const { return !Intersected(other).IsEmpty(); }

    PixelRect Intersected(const PixelRect& other) const
    {
        const int l = std::max(Left, other.Left);
        const int t = std::max(Top, other.Top);
        const int r = std::min(Right(), other.Right());
        const int b = std::min(Bottom(), other.Bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect United(const PixelRect& other) const
    {
        if (IsEmpty()) return other.IsEmpty() ? PixelRect{} : other;
        if (other.IsEmpty()) return *this;
        const int l = std::min(Left, other.Left);
        const int t = std::min(Top, other.Top);
        return {l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
    }

    PixelRect Translated(int dx, int dy) const { return {Left + dx, Top + dy, Width, Height}; }

    bool operator==(const PixelRect&) const = default;
};

struct PointF {
    double X = 0.0;
    double Y = 0.0;
    bool operator==(const PointF&) const = default;
};

// A rectangle in fractional pixels, where a picture is stretched to.
struct RectF {
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    bool operator==(const RectF&) const = default;
};

inline RectF AsRectF(const PixelRect& r)
{
    return RectF{double(r.Left), double(r.Top), double(r.Width), double(r.Height)};
}
