#pragma once
// A stored picture stretched over a box of a window's pixels, each pixel taking the nearest
// source pixel as an unsmoothed toolkit scaling samples it: at the target pixel's centre, in
// 16.16 fixed point, so the bands' rows fall where Qt's painter always put them.
#include "compositor/Picture.h"
#include "resources/GaugeArtwork.h"

// The source row (or column) that target row y of a stretch from sourceLength to targetLength
// samples. Both lengths above zero.
int StretchedSource(int y, int sourceLength, int targetLength);

// How the stretched pixels land.
enum class StretchMode {
    Opaque,         // every pixel copied, fully opaque
    KeyBottomLeft,  // pixels of the source's bottom-left colour left out, the rest copied opaque
};

// The source stretched over box of the target, only the pixels inside clip (and the target)
// written. An empty source or box draws nothing.
void StretchInto(const StraightPicture& source, Picture& target, const PixelRect& box, const PixelRect& clip,
    StretchMode mode = StretchMode::Opaque);
