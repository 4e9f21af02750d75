/*
 * Creates, copies, moves and fills pictures that either own their pixels or view a buffer kept
 * elsewhere. An empty storage_ marks a view or a picture without pixels, and rows are reached
 * through pixels_ in both cases. Copying an owner must therefore aim pixels_ at the new storage,
 * while moving takes the buffer along and leaves the source empty.
 */
#include "compositor/Picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "compositor/PixelMath.h"

namespace {

void CheckSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument(
            "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is negative");
}

}  // namespace

Picture::Picture(int width, int height)
{
    CheckSize(width, height);
    // A zero side gives the fully empty picture: 0 x 5 keeps width and height both 0.
    if (width == 0 || height == 0) return;
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, too large for a 32-bit int.
    storage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    pixels_ = storage_.data();
    width_ = width;
    height_ = height;
    stride_ = width;
}

Picture Picture::View(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
{
    CheckSize(width, height);
    Picture view;
    // Tested before stride and pointer, so an empty view may come with a null pointer.
    if (width == 0 || height == 0) return view;
    if (stride < width)
        throw std::invalid_argument(
            "picture stride " + std::to_string(stride) + " is shorter than its width " + std::to_string(width));
    if (!pixels)
        throw std::invalid_argument(
            "picture of " + std::to_string(width) + " x " + std::to_string(height) + " has no pixels");
    view.pixels_ = pixels;
    view.width_ = width;
    view.height_ = height;
    view.stride_ = stride;
    return view;
}

Picture Picture::FromStraight(const std::uint32_t* source, int width, int height, std::ptrdiff_t stride, bool opaque)
{
    CheckSize(width, height);
    Picture picture(width, height);
    if (picture.IsNull()) return picture;
    if (!source || stride < width)
        throw std::invalid_argument("straight-alpha pixels of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " are missing or their stride is short");
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = source + y * stride;
        std::uint32_t* to = picture.Row(y);
        // An opaque 0x00123456 becomes 0xff123456; at full alpha the colours need no
        // premultiplying.
        for (int x = 0; x < width; ++x) to[x] = opaque ? (from[x] | 0xff000000u) : pixel::Premultiply(from[x]);
    }
    return picture;
}

Picture::Picture(const Picture& other)
    : storage_(other.storage_),
      pixels_(other.pixels_),
      width_(other.width_),
      height_(other.height_),
      stride_(other.stride_)
{
    // The pointer copied above still aims at other's storage and would dangle once that is gone; a
    // view keeps it.
    if (!storage_.empty()) pixels_ = storage_.data();
}

Picture& Picture::operator=(const Picture& other)
{
    if (this != &other) {
        storage_ = other.storage_;
        // Read after the vector assignment, which may reallocate.
        pixels_ = storage_.empty() ? other.pixels_ : storage_.data();
        width_ = other.width_;
        height_ = other.height_;
        stride_ = other.stride_;
    }
    return *this;
}

Picture::Picture(Picture&& other) noexcept
    : storage_(std::move(other.storage_)),
      pixels_(other.pixels_),
      width_(other.width_),
      height_(other.height_),
      stride_(other.stride_)
{
    other.storage_.clear();
    other.pixels_ = nullptr;
    other.width_ = other.height_ = 0;
    other.stride_ = 0;
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    // Without this test a self-move would go on to clear its own pixels.
    if (this != &other) {
        storage_ = std::move(other.storage_);
        pixels_ = other.pixels_;
        width_ = other.width_;
        height_ = other.height_;
        stride_ = other.stride_;
        other.storage_.clear();
        other.pixels_ = nullptr;
        other.width_ = other.height_ = 0;
        other.stride_ = 0;
    }
    return *this;
}

void Picture::Fill(std::uint32_t colour, const PixelRect& area)
{
    // Clipping keeps the writes inside each row: columns -2 to 2 become 0 to 2, a Width of 3.
    const PixelRect shown = area.Intersected(Rect());
    for (int y = shown.Top; y < shown.Bottom(); ++y) std::fill_n(Row(y) + shown.Left, shown.Width, colour);
}
