/*
 * Collects a frame's changed rectangles in room reserved once by the constructor; past the
 * capacity, Add widens the last entry, which is why a capacity of 0 is refused.
 */
#include "compositor/ChangedRects.h"

#include <algorithm>
#include <stdexcept>

ChangedRects::ChangedRects(std::size_t capacity) : capacity_(capacity)
{
    if (capacity_ == 0) throw std::invalid_argument("a list of changed rectangles needs room for at least one");
    rects_.reserve(capacity_);
}

void ChangedRects::Add(const PixelRect& rect)
{
    if (rect.IsEmpty()) return;
    if (rects_.size() < capacity_)
        rects_.push_back(rect);
    else
        rects_.back() = rects_.back().United(rect);
}

PixelRect ChangedRects::Bounds() const
{
    PixelRect all;
    for (const PixelRect& rect : rects_) all = all.United(rect);
    return all;
}
