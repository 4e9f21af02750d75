#pragma once
// The rectangles of a target picture that a frame drew on, for the front-end to hand to the
// display. The list is the caller's, made once with room for what a frame can change (a few
// rectangles a gauge), so a frame never allocates.
#include <cstddef>
#include <vector>

#include "geometry/PixelRect.h"

class ChangedRects {
public:
    // Throws std::invalid_argument on a capacity of 0.
    explicit ChangedRects(std::size_t capacity);

    // An empty rectangle adds nothing. When the list is full the last rectangle grows to take
    // in the new one, so nothing changed is ever left out.
    void Add(const PixelRect& rect);
    void Clear() { rects_.clear(); }

    std::size_t Count() const { return rects_.size(); }
    std::size_t Capacity() const { return capacity_; }
    bool IsEmpty() const { return rects_.empty(); }
    const PixelRect& operator[](std::size_t i) const { return rects_[i]; }
    std::vector<PixelRect>::const_iterator begin() const { return rects_.begin(); }
    std::vector<PixelRect>::const_iterator end() const { return rects_.end(); }
    // The smallest rectangle holding all of them.
    PixelRect Bounds() const;

private:
    std::vector<PixelRect> rects_;
    std::size_t capacity_;
};

// A few rectangles cut into pieces that do not overlap, so that what is blended on each piece
// is blended once. Fixed room; past it, everything becomes one rectangle around all.
class DisjointRects {
public:
    static constexpr int Capacity = 32;

    void Add(const PixelRect& rect);
    void Clear() { count_ = 0, overflowed_ = false; }
    int Count() const { return count_; }
    const PixelRect& operator[](int i) const { return pieces_[i]; }

private:
    // Past the room: one rectangle around everything.
    void Collapse(const PixelRect& rect);

    PixelRect pieces_[Capacity];
    int count_ = 0;
    bool overflowed_ = false;
};

// Whether one rectangle around both costs little more than the two apart: a needle that moved a
// little leaves two boxes that nearly coincide.
bool WorthJoining(const PixelRect& a, const PixelRect& b);
