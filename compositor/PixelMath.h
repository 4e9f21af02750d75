#pragma once
// The arithmetic of one 32-bit pixel, 0xAARRGGBB with its colours premultiplied by alpha. Two
// channels are worked on at once, each in 16 bits of a 32-bit word (red and blue, alpha and
// green), which keeps a pixel to a few multiplications.
//
// The roundings are chosen to give the same levels Qt's raster engine gives, so that pictures
// put together here look like those the gadget drew with QPainter before.
#include <cstdint>

namespace pixel {

inline constexpr std::uint32_t ChannelPairs = 0x00ff00ffu;

inline constexpr std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }

// Every channel times a / 255, within a level of the exact product: rounded to nearest but for
// a few products just over a half, the raster engine's own division by 255.
inline constexpr std::uint32_t Scale(std::uint32_t p, std::uint32_t a)
{
    std::uint32_t rb = (p & ChannelPairs) * a;
    rb = ((rb + ((rb >> 8) & ChannelPairs) + 0x00800080u) >> 8) & ChannelPairs;
    std::uint32_t ag = ((p >> 8) & ChannelPairs) * a;
    ag = (ag + ((ag >> 8) & ChannelPairs) + 0x00800080u) & ~ChannelPairs;
    return ag | rb;
}

// A straight-alpha pixel in the premultiplied form; alpha itself is kept.
inline constexpr std::uint32_t Premultiply(std::uint32_t straight)
{
    const std::uint32_t a = Alpha(straight);
    if (a == 255) return straight;
    return (Scale(straight, a) & 0x00ffffffu) | (a << 24);
}

// Source over destination, both premultiplied.
inline constexpr std::uint32_t Over(std::uint32_t source, std::uint32_t destination)
{
    if (source >= 0xff000000u) return source;
    if (source == 0) return destination;
    return source + Scale(destination, 255 - Alpha(source));
}

// The same with the source faded by masterAlpha / 255 first.
inline constexpr std::uint32_t Over(std::uint32_t source, std::uint32_t destination, std::uint32_t masterAlpha)
{
    if (masterAlpha == 255) return Over(source, destination);
    if (source == 0) return destination;
    const std::uint32_t faded = Scale(source, masterAlpha);
    return faded + Scale(destination, 255 - Alpha(faded));
}

// Two pixels mixed by weights that add up to 256, each channel cut down to a whole level.
inline constexpr std::uint32_t Mix256(std::uint32_t a, std::uint32_t wa, std::uint32_t b, std::uint32_t wb)
{
    const std::uint32_t rb = (((a & ChannelPairs) * wa + (b & ChannelPairs) * wb) >> 8) & ChannelPairs;
    const std::uint32_t ag = (((a >> 8) & ChannelPairs) * wa + ((b >> 8) & ChannelPairs) * wb) & ~ChannelPairs;
    return ag | rb;
}

// Four neighbours weighted by their share of a sample between them, dx and dy in 1/256 of a
// pixel: the upper and lower pairs first, then across, cutting down to whole levels each time.
inline constexpr std::uint32_t Bilinear256(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
    std::uint32_t bottomRight, std::uint32_t dx, std::uint32_t dy)
{
    const std::uint32_t left = Mix256(topLeft, 256 - dy, bottomLeft, dy);
    const std::uint32_t right = Mix256(topRight, 256 - dy, bottomRight, dy);
    return Mix256(left, 256 - dx, right, dx);
}

// The same with dx and dy in 1/16 of a pixel (0 to 16) and all four weights applied at once.
inline constexpr std::uint32_t Bilinear16(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
    std::uint32_t bottomRight, std::uint32_t dx, std::uint32_t dy)
{
    const std::uint32_t wbr = dx * dy;
    const std::uint32_t wtr = 16 * dx - wbr;
    const std::uint32_t wbl = 16 * dy - wbr;
    const std::uint32_t wtl = 256 - 16 * dx - 16 * dy + wbr;
    const std::uint32_t rb = ((topLeft & ChannelPairs) * wtl + (topRight & ChannelPairs) * wtr +
                                 (bottomLeft & ChannelPairs) * wbl + (bottomRight & ChannelPairs) * wbr) >>
                             8;
    const std::uint32_t ag = ((topLeft >> 8) & ChannelPairs) * wtl + ((topRight >> 8) & ChannelPairs) * wtr +
                             ((bottomLeft >> 8) & ChannelPairs) * wbl + ((bottomRight >> 8) & ChannelPairs) * wbr;
    return (ag & ~ChannelPairs) | (rb & ChannelPairs);
}

}  // namespace pixel
