#pragma once
// A window's pixels kept in a 32-bit top-down DIB section: the compositor draws straight into
// them, GDI draws text on them through the surface's memory DC, and painting copies the changed
// parts to the screen.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compositor/RowSpans.h"
#include "windows/Win32.h"

// Row spans gathered as a GDI region's rectangles, in room made once, so that a frame of many
// moving needles is handed to the screen in one copy under one clip.
class SpanRegion {
public:
    // Room for capacity spans.
    explicit SpanRegion(std::size_t capacity);
    void Clear();
    // False, and nothing added, when the room is full: the caller copies more instead.
    bool Add(std::span<const RowSpan> spans);
    bool IsEmpty() const { return count_ == 0; }
    // The region of the spans, for the caller to delete; null when there are none or GDI has no
    // room for it.
    HRGN Make() const;
    RECT Bounds() const { return bounds_; }

private:
    mutable std::vector<std::byte> data_;  // RGNDATAHEADER (written by Make), then the rectangles
    std::size_t capacity_;
    std::size_t count_ = 0;
    RECT bounds_{};
};

class DibSurface {
public:
    DibSurface() = default;
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    // Makes the pixels anew at the size, all black. Throws std::runtime_error when the system
    // has no room for them.
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // One 0xAARRGGBB word per pixel, rows from the top, Width() words apart.
    std::uint32_t* Pixels() { return pixels_; }
    HDC Dc() const { return dc_; }

    // Copies the area (surface pixels, the same as the window's client pixels) to the device.
    void CopyTo(HDC target, const RECT& area) const;
    // Copies only the spans' pixels, in one copy clipped to them. False when the region could
    // not be made (nothing copied).
    bool CopyTo(HDC target, const SpanRegion& spans) const;

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
