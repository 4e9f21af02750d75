#pragma once
// A window's pixels kept in a 32-bit top-down DIB section: the compositor draws straight into
// them, GDI draws text on them through the surface's memory DC, and painting copies the changed
// parts to the screen.
#include <cstdint>

#include "windows/Win32.h"

class Surface {
public:
    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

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

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
