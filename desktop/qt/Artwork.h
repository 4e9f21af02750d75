#pragma once
// The program's pictures, embedded in the executable as Qt resources: read and decoded by Qt,
// chosen and kept by CommittedArtwork, here as Qt pictures.
#include <QImage>

#include <array>

#include "behaviour/CommittedArtwork.h"

// The embedded files, as the gauges' shared half and CommittedArtwork read them.
ArtworkFiles& EmbeddedArtwork();

// One item of the gauge picture list. Copying an item copies the pixels and all three drawing
// properties, which is what the views rely on when they take a copy to draw on.
struct ListPicture {
    QImage Picture;  // QImage::Format_ARGB32, straight alpha
    DrawMode Mode = DrawMode::Blend;
    ResamplerKind Resampler = ResamplerKind::Linear;
    unsigned char MasterAlpha = 255;
};

// The nine gauge pictures in list order (index with PictureIndex). Loaded on the first call and
// never modified afterwards. Throws std::runtime_error when the embedded artwork is damaged.
const std::array<ListPicture, ListPictureCount>& GaugePictures();

// The title panel's band, 280 x 50, one colour per row from #112439 at the top to #1D3F65; at
// another desktop scale drawn with that many more rows (its width is stretched, which a band of
// one colour per row does not notice).
QImage TitlePicture(double scale = 1.0);

// The About window's emblem, 48 x 48 on black (or drawn at size x size); black (its bottom-left
// pixel) is its transparent colour, to be keyed out when drawn.
QImage AboutEmblem(int size = 48);

// The About window's title band, 280 x 50 (or drawn height rows high), from #1D3F65 at the top
// to #112439 at the bottom.
QImage AboutTitleBand(int height = 50);

// The three pictures above are opaque; all four are returned as QImage::Format_ARGB32.

// The picture with every pixel of its bottom-left pixel's colour made fully transparent, the
// rest unchanged: the emblem as the program's icon. An empty picture comes back empty.
QImage KeyOutBottomLeftColour(const QImage& picture);

// The committed pictures, read from the embedded files once.
CommittedArtwork& ProgramArtwork();
