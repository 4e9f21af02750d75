#include "compositor/ChangedRects.h"

#include <algorithm>
#include <span>
#include <stdexcept>

ChangedRects::ChangedRects(std::size_t capacity) : capacity_(capacity)
{
    if (capacity_ == 0)
        throw std::invalid_argument("a list of changed rectangles needs room for at least one");
    rects_.reserve(capacity_);
}

void ChangedRects::Add(const PixelRect& rect)
{
    if (rect.IsEmpty())
        return;
    if (rects_.size() < capacity_)
        rects_.push_back(rect);
    else
        rects_.back() = rects_.back().United(rect);
}

PixelRect ChangedRects::Bounds() const
{
    PixelRect all;
    for (const PixelRect& rect : rects_)
        all = all.United(rect);
    return all;
}

void DisjointRects::Add(const PixelRect& rect)
{
    if (rect.IsEmpty())
        return;
    if (overflowed_) {
        pieces_[0] = pieces_[0].United(rect);
        return;
    }
    // What the new rectangle adds is it less every piece kept so far: at most four pieces
    // around each one it overlaps.
    PixelRect pending[Capacity];
    int pendingCount = 0;
    pending[pendingCount++] = rect;
    for (int i = 0; i < count_ && pendingCount > 0; ++i) {
        const PixelRect kept = pieces_[i];
        PixelRect next[Capacity];
        int nextCount = 0;
        for (int j = 0; j < pendingCount; ++j) {
            const PixelRect r = pending[j];
            const PixelRect common = r.Intersected(kept);
            const PixelRect around[4] = {
                {r.Left, r.Top, r.Width, common.Top - r.Top},                            // above
                {r.Left, common.Bottom(), r.Width, r.Bottom() - common.Bottom()},        // below
                {r.Left, common.Top, common.Left - r.Left, common.Height},               // left
                {common.Right(), common.Top, r.Right() - common.Right(), common.Height}, // right
            };
            const std::span<const PixelRect> parts =
                common.IsEmpty() ? std::span<const PixelRect>(&r, 1) : std::span<const PixelRect>(around);
            for (const PixelRect& piece : parts) {
                if (piece.IsEmpty())
                    continue;
                if (nextCount == Capacity) {
                    Collapse(rect);
                    return;
                }
                next[nextCount++] = piece;
            }
        }
        pendingCount = nextCount;
        std::copy(next, next + nextCount, pending);
    }
    if (count_ + pendingCount > Capacity) {
        Collapse(rect);
        return;
    }
    std::copy(pending, pending + pendingCount, pieces_ + count_);
    count_ += pendingCount;
}

void DisjointRects::Collapse(const PixelRect& rect)
{
    PixelRect all = rect;
    for (int i = 0; i < count_; ++i)
        all = all.United(pieces_[i]);
    pieces_[0] = all;
    count_ = 1;
    overflowed_ = true;
}

bool WorthJoining(const PixelRect& a, const PixelRect& b)
{
    const long long covered = a.Area() + b.Area() - a.Intersected(b).Area();
    return a.United(b).Area() - covered <= covered / 16;
}
