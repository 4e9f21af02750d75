#pragma once
// A 32-bit picture in the form the compositor draws with: one std::uint32_t per pixel,
// 0xAARRGGBB, colours premultiplied by alpha, rows a stride apart. In memory that is the byte
// order blue, green, red, alpha on a little-endian machine, which is what a window's buffer
// (Qt's premultiplied ARGB32, a Windows DIB section) holds, so a picture can be a view on such a
// buffer and be drawn into directly.
//
// A picture either owns its pixels or views someone else's. A copy of an owning picture owns a
// copy of the pixels; a copy of a view is another view on the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/PixelRect.h"

class Picture {
public:
    // An empty picture, no pixels.
    Picture() = default;
    // An owning picture, every pixel transparent black. Throws std::invalid_argument on a
    // negative size.
    Picture(int width, int height);

    // A view on pixels kept elsewhere; stride is in pixels, at least the width. The pixels must
    // outlive the view. Throws std::invalid_argument on a negative size, a short stride or no
    // pixels for a picture that has some.
    static Picture View(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride);

    // An owning picture made from straight-alpha pixels (0xAARRGGBB, colours not multiplied by
    // alpha, as pictures are stored). opaque takes every pixel as fully opaque whatever its
    // alpha, for pictures that are copied over what lies beneath rather than blended.
    static Picture FromStraight(
        const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, bool opaque = false);

    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }
    bool IsNull() const { return width_ == 0 || height_ == 0; }
    bool OwnsPixels() const { return !storage_.empty(); }
    PixelRect Rect() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_ + y * stride_; }
    const std::uint32_t* Row(int y) const { return pixels_ + y * stride_; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t value) { Row(y)[x] = value; }

    // Every pixel of area (clipped to the picture) set to colour, premultiplied.
    void Fill(std::uint32_t colour, const PixelRect& area);
    void Fill(std::uint32_t colour) { Fill(colour, Rect()); }

private:
    std::vector<std::uint32_t> storage_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
};
