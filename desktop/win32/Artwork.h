#pragma once
// The program's pictures, embedded in the program file and decoded once on first use.
#include <array>

#include "compositor/GaugeBoard.h"
#include "resources/ArtworkManifest.h"
#include "windows/PngPictures.h"

// One item of the gauge picture list with its drawing properties from the manifest.
struct ListPicture {
    StraightPixels Picture;
    DrawMode Mode = DrawMode::Blend;
    ResamplerKind Resampler = ResamplerKind::Linear;
    unsigned char MasterAlpha = 255;
};

// The nine gauge pictures in list order (index with PictureIndex). Throws std::runtime_error,
// naming the file, when the embedded artwork is damaged.
const std::array<ListPicture, ListPictureCount>& GaugePictures();

// The gauge pictures at a window's scale, premultiplied for the gauge board.
GaugeArt GaugeArtAt(double scale);

// The title panel's band, 280 x 50 at a scale of 1, one colour per row, stretched over the panel;
// at another scale drawn with that many more rows.
const StraightPixels& TitlePicture(double scale);
// The About window's emblem, size x size on black (its transparent colour): the designed picture
// at 48, at any other size the large drawing reduced by averaging areas, as the emblem's drawing
// needs a toolkit this program does without.
const StraightPixels& AboutEmblem(int size);
// The About window's title band, 280 x 50 at a scale of 1, at another drawn with more rows.
const StraightPixels& AboutTitleBand(double scale);

// The picture stretched over area of pixels (rows Width() apart), each target pixel taking the
// nearest source pixel, fully opaque: the panel's and the About window's bands.
void StretchOpaque(const StraightPixels& picture, std::uint32_t* pixels, int stride, int left, int top, int width,
                   int height);
