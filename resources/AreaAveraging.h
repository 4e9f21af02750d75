#pragma once
// A picture made smaller by averaging areas: each target pixel is the mean of the part of the
// picture it covers, every source pixel weighted by how much of it lies inside. Drawn large and
// reduced this way a picture stays as sharp as its size allows; a picture enlarged is never
// sharper than its source, which is why the large drawing is the one kept.
#include "resources/GaugeArtwork.h"

// The picture resampled to width x height. Colours are weighted by their alpha, so the colour of
// a clear pixel never tints its neighbours. Exact: a reduction by a whole factor gives each block's
// mean, rounded. Larger sizes work as well (each target pixel then covers part of one or two
// source pixels) but add nothing to the source. Throws std::invalid_argument for an empty picture,
// a size below 1, or pixels that do not match the picture's size.
StraightPicture AreaAveraged(const StraightPicture& picture, int width, int height);
