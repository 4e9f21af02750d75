/*
 * Gathers row spans as rectangles and copies a memory bitmap's pixels to a device under one clip.
 * SpanRegion stores the rectangles behind space kept for a header, and the surface's CopyTo clips
 * to the region made of them and blits their bounding box. Until Resize has made a bitmap, both
 * copies do nothing.
 */
#include "windows/DibSurface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

SpanRegion::SpanRegion(std::size_t capacity)
    : data_(sizeof(RGNDATAHEADER) + capacity * sizeof(RECT)), capacity_(capacity)
{
}

void SpanRegion::Clear()
{
    count_ = 0;
    bounds_ = RECT{};
}

bool SpanRegion::Add(std::span<const RowSpan> spans)
{
    // Checked before anything is written, so a refused batch leaves the earlier spans whole: with
    // room for 100 and 98 held, 3 more are refused but 2 still fit.
    if (count_ + spans.size() > capacity_) return false;
    std::byte* at = data_.data() + sizeof(RGNDATAHEADER) + count_ * sizeof(RECT);
    for (const RowSpan& s : spans) {
        const RECT r{s.Left, s.Y, s.Right, s.Y + s.Height};
        std::memcpy(at, &r, sizeof r);
        at += sizeof r;
        // The first rectangle replaces the bounds, as merging it with the cleared ones would
        // stretch them to 0, 0.
        if (count_++ == 0) {
            bounds_ = r;
        } else {
            bounds_.left = std::min(bounds_.left, r.left);
            bounds_.top = std::min(bounds_.top, r.top);
            bounds_.right = std::max(bounds_.right, r.right);
            bounds_.bottom = std::max(bounds_.bottom, r.bottom);
        }
    }
    return true;
}

HRGN SpanRegion::Make() const
{
    if (count_ == 0) return nullptr;
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(count_);
    header.nRgnSize = static_cast<DWORD>(count_ * sizeof(RECT));
    header.rcBound = bounds_;
    std::memcpy(data_.data(), &header, sizeof header);
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof header + count_ * sizeof(RECT)),
        reinterpret_cast<const RGNDATA*>(data_.data()));
}

DibSurface::~DibSurface() { Release(); }

void DibSurface::Release()
{
    // The bitmap must be out of the DC before it can be deleted, so the DC's first one goes back
    // in.
    if (dc_) {
        ::SelectObject(dc_, previous_);
        ::DeleteDC(dc_);
    }
    if (bitmap_) ::DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

void DibSurface::Resize(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = ::CreateCompatibleDC(nullptr);
    // One of the two may have been made without the other; Release frees it before the throw.
    if (!bitmap_ || !bits || !dc_) {
        Release();
        throw std::runtime_error(
            "Not enough memory for a window of " + std::to_string(width) + " by " + std::to_string(height) + " pixels");
    }
    previous_ = ::SelectObject(dc_, bitmap_);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) pixels_[i] = 0xFF000000u;
}

bool DibSurface::CopyTo(HDC target, const SpanRegion& spans) const
{
    if (!dc_ || spans.IsEmpty()) return true;
    const HRGN region = spans.Make();
    if (!region) return false;
    ::SelectClipRgn(target, region);
    // The bounding box also covers gaps between the spans; the clip leaves the target's pixels
    // there alone.
    CopyTo(target, spans.Bounds());
    ::SelectClipRgn(target, nullptr);
    ::DeleteObject(region);
    return true;
}

// GdiFlush finishes batched drawing before the bitmap is read. An area of 10, 20, 110, 50 copies
// 100 by 30 pixels.
void DibSurface::CopyTo(HDC target, const RECT& area) const
{
    if (!dc_) return;
    ::GdiFlush();
    ::BitBlt(
        target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_, area.left, area.top, SRCCOPY);
}
