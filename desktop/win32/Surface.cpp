/*
 * Owns a DIB section and the memory DC it is selected into, so the same pixels can be written
 * directly or drawn on by GDI. Resize drops the old pair before making a new one, so pointers and
 * handles taken earlier are void after it. CopyTo flushes GDI's batched drawing before it copies.
 */
#include "desktop/win32/Surface.h"

#include <stdexcept>

Surface::~Surface()
{
    Release();
}

void Surface::Release()
{
    // A bitmap cannot be deleted while a DC holds it, so the DC's first bitmap goes back in before
    // either is freed.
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

void Surface::Resize(int width, int height)
{
    Release();
    // An empty size leaves the surface released: null pixels and DC, width and height 0.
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
    // One of the two may have been made although the other failed; Release frees whichever exists.
    if (!bitmap_ || !bits || !dc_) {
        Release();
        throw std::runtime_error("Not enough memory for a window of " + std::to_string(width) + " by " +
                                 std::to_string(height) + " pixels");
    }
    previous_ = ::SelectObject(dc_, bitmap_);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) pixels_[i] = 0xFF000000u;
}

void Surface::CopyTo(HDC target, const RECT& area) const
{
    if (!dc_) return;
    ::GdiFlush();
    ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_, area.left, area.top,
             SRCCOPY);
}
