#pragma once
// The pixels a frame changes, as runs along rows: a moving needle changes a thin slanted band,
// which a rectangle around it covers several times over. A run may stand for a few rows alike
// (a band), which costs a few more pixels and far fewer runs to copy and to clip. Each gauge
// lists its runs band by band from the top, left to right within a band, never overlapping,
// which is also the order a display wants a clip list in.
#include <cstddef>
#include <span>
#include <vector>

#include "geometry/PixelRect.h"

// Pixels Left to Right - 1 of rows Y to Y + Height - 1.
struct RowSpan {
    int Y = 0;
    int Left = 0;
    int Right = 0;
    int Height = 1;

    int Width() const { return Right - Left; }
    PixelRect Rect() const { return {Left, Y, Right - Left, Height}; }
    bool operator==(const RowSpan&) const = default;
};

class RowSpans {
public:
    // Room for capacity spans, made here (set-up work): adding never allocates.
    void Reserve(std::size_t capacity);

    void Clear() { spans_.clear(); }
    // An empty span adds nothing. Throws std::length_error past the room: a caller reserves for
    // the most it can add.
    void Add(int y, int left, int right, int height = 1);
    // The rect as one span.
    void AddRect(const PixelRect& rect);

    std::size_t Count() const { return spans_.size(); }
    bool IsEmpty() const { return spans_.empty(); }
    std::span<const RowSpan> All() const { return spans_; }
    // The pixels listed, and the smallest rectangle holding them.
    long long Area() const;
    PixelRect Bounds() const;

private:
    std::vector<RowSpan> spans_;
};

// Up to Room runs of one row (or band of rows), put together: overlapping or touching runs
// become one, and they come out left to right.
class RowUnion {
public:
    static constexpr int Room = 4;

    // An empty run adds nothing; past the room all of them become one run around everything.
    void Add(int left, int right);
    // The runs, clipped to [clipLeft, clipRight), added to spans as rows y to y + height - 1;
    // the union is emptied.
    void TakeInto(RowSpans& spans, int y, int clipLeft, int clipRight, int height = 1);

private:
    int left_[Room];
    int right_[Room];
    int count_ = 0;
};
