/*
 * Gathers changed pixels as runs along rows, in two stages. RowUnion joins the runs of one band
 * into a few separate ones, sorted by left end; TakeInto clips them, hands them to a RowSpans and
 * leaves the union empty for the next band. RowSpans keeps spans in the order added, without
 * checking for overlap, in room that must be reserved before the first one.
 */
#include "compositor/RowSpans.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void RowSpans::Reserve(std::size_t capacity) { spans_.reserve(capacity); }

void RowSpans::Add(int y, int left, int right, int height)
{
    if (right <= left || height <= 0) return;
    // Tested before push_back, since growing here would allocate and move the spans that All() has
    // handed out.
    if (spans_.size() == spans_.capacity())
        throw std::length_error("no room for more than " + std::to_string(spans_.capacity()) + " row spans");
    spans_.push_back(RowSpan{y, left, right, height});
}

void RowSpans::AddRect(const PixelRect& rect)
{
    if (!rect.IsEmpty()) Add(rect.Top, rect.Left, rect.Right(), rect.Height);
}

long long RowSpans::Area() const
{
    long long area = 0;
    for (const RowSpan& s : spans_) area += static_cast<long long>(s.Width()) * s.Height;
    return area;
}

PixelRect RowSpans::Bounds() const
{
    if (spans_.empty()) return {};
    int left = spans_.front().Left, right = spans_.front().Right;
    int top = spans_.front().Y, bottom = top + spans_.front().Height;
    for (const RowSpan& s : spans_) {
        left = std::min(left, s.Left);
        right = std::max(right, s.Right);
        top = std::min(top, s.Y);
        bottom = std::max(bottom, s.Y + s.Height);
    }
    return {left, top, right - left, bottom - top};
}

void RowUnion::Add(int left, int right)
{
    if (right <= left) return;
    // Runs it overlaps or touches become part of it: a band's rows mostly repeat one another.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        // With [0, 10) and [20, 30) stored, adding [10, 20) takes in both and leaves [0, 30). One
        // pass is enough because stored runs never touch each other.
        if (left_[i] <= right && right_[i] >= left) {
            left = std::min(left, left_[i]);
            right = std::max(right, right_[i]);
        } else {
            left_[kept] = left_[i];
            right_[kept] = right_[i];
            ++kept;
        }
    }
    count_ = kept;
    // Tested after the joining, so a fifth run that touches a stored one does not end up here.
    if (count_ == Room) {
        // Past the room everything becomes one run around all: more pixels, none left out.
        for (int i = 0; i < count_; ++i) left = std::min(left, left_[i]), right = std::max(right, right_[i]);
        left_[0] = left;
        right_[0] = right;
        count_ = 1;
        return;
    }
    // Kept in order of their left ends: a row has a handful at most.
    int at = count_++;
    while (at > 0 && left_[at - 1] > left) {
        left_[at] = left_[at - 1];
        right_[at] = right_[at - 1];
        --at;
    }
    left_[at] = left;
    right_[at] = right;
}

void RowUnion::TakeInto(RowSpans& spans, int y, int clipLeft, int clipRight, int height)
{
    int i = 0;
    while (i < count_) {
        int left = left_[i], right = right_[i];
        for (++i; i < count_ && left_[i] <= right; ++i) right = std::max(right, right_[i]);
        // A run wholly outside the clip comes out with its right end at or before its left, which
        // Add drops.
        spans.Add(y, std::max(left, clipLeft), std::min(right, clipRight), height);
    }
    count_ = 0;
}
