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
