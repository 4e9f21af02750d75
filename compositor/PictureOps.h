#pragma once
// Plain picture-to-picture drawing: copies, blends and the half-size copy of a face. Areas are
// clipped to both pictures, so a picture hanging over the target's edge is drawn in part.
#include <cstdint>

#include "compositor/Picture.h"

// The pixels of sourceArea put at (left, top) of the target as they are, whatever lies beneath.
void CopyOpaque(const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top);

// The pixels of sourceArea blended over the target at (left, top), faded by masterAlpha / 255.
void BlendOver(const Picture& source, const PixelRect& sourceArea, Picture& target, int left, int top,
    std::uint8_t masterAlpha = 255);

// The source at half its size, odd sizes rounded up. Each pixel mixes a square of four in the
// proportions the gadget's faces have always been shrunk with, so a face looks the same whether
// it was made here or by QPainter.
Picture HalfSize(const Picture& source);

// The part targetArea (half-size pixels) of HalfSize(source), written into target at the same
// place: what a face shows after a part of it was drawn on.
void HalveInto(const Picture& source, Picture& target, const PixelRect& targetArea);
