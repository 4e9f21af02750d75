#include "compositor/Picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "compositor/PixelMath.h"

namespace {

void CheckSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("picture size " + std::to_string(width) + " x " + std::to_string(height)
                                    + " is negative");
}

} // namespace

Picture::Picture(int width, int height)
{
    CheckSize(width, height);
    if (width == 0 || height == 0)
        return;
    storage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    pixels = storage.data();
    this->width = width;
    this->height = height;
    stride = width;
}

Picture Picture::View(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
{
    CheckSize(width, height);
    Picture view;
    if (width == 0 || height == 0)
        return view;
    if (stride < width)
        throw std::invalid_argument("picture stride " + std::to_string(stride) + " is shorter than its width "
                                    + std::to_string(width));
    if (!pixels)
        throw std::invalid_argument("picture of " + std::to_string(width) + " x " + std::to_string(height)
                                    + " has no pixels");
    view.pixels = pixels;
    view.width = width;
    view.height = height;
    view.stride = stride;
    return view;
}

Picture Picture::FromStraight(const std::uint32_t* source, int width, int height, std::ptrdiff_t stride, bool opaque)
{
    CheckSize(width, height);
    Picture picture(width, height);
    if (picture.IsNull())
        return picture;
    if (!source || stride < width)
        throw std::invalid_argument("straight-alpha pixels of " + std::to_string(width) + " x "
                                    + std::to_string(height) + " are missing or their stride is short");
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = source + y * stride;
        std::uint32_t* to = picture.Row(y);
        for (int x = 0; x < width; ++x)
            to[x] = opaque ? (from[x] | 0xff000000u) : pixel::Premultiply(from[x]);
    }
    return picture;
}

Picture::Picture(const Picture& other)
    : storage(other.storage), pixels(other.pixels), width(other.width), height(other.height), stride(other.stride)
{
    if (!storage.empty())
        pixels = storage.data();
}

Picture& Picture::operator=(const Picture& other)
{
    if (this != &other) {
        storage = other.storage;
        pixels = storage.empty() ? other.pixels : storage.data();
        width = other.width;
        height = other.height;
        stride = other.stride;
    }
    return *this;
}

Picture::Picture(Picture&& other) noexcept
    : storage(std::move(other.storage)), pixels(other.pixels), width(other.width), height(other.height),
      stride(other.stride)
{
    other.storage.clear();
    other.pixels = nullptr;
    other.width = other.height = 0;
    other.stride = 0;
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    if (this != &other) {
        storage = std::move(other.storage);
        pixels = other.pixels;
        width = other.width;
        height = other.height;
        stride = other.stride;
        other.storage.clear();
        other.pixels = nullptr;
        other.width = other.height = 0;
        other.stride = 0;
    }
    return *this;
}

void Picture::Fill(std::uint32_t colour, const PixelRect& area)
{
    const PixelRect shown = area.Intersected(Rect());
    for (int y = shown.top; y < shown.Bottom(); ++y)
        std::fill_n(Row(y) + shown.left, shown.width, colour);
}
