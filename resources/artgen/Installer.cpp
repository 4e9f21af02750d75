// The installer's two pictures: the Modern UI's header picture beside each page's title and the
// tall picture of its finish page. Both are the About window's band, run down the picture, with
// the emblem on it, so the installer looks like the program it installs.
#include "resources/artgen/Paint.h"

#include "resources/EmblemArt.h"

namespace artgen {
namespace {

// The emblem on a band, left to right in the middle, its top edge at emblemTop.
QImage DrawBandWithEmblem(int width, int height, int emblemSize, int emblemTop)
{
    StraightPicture picture = ::DrawRowGradient(width, height, BandLight, BandDark);
    LayOver(picture, ::DrawEmblem(emblemSize, EmblemGround::Clear), (width - emblemSize) / 2, emblemTop);
    // The installer's pictures are bitmaps without alpha.
    return ImageOf(picture).convertToFormat(QImage::Format_RGB888);
}

}  // namespace

// The header's picture: the Modern UI's 150 x 57, the emblem at its icon size with even margins.
QImage DrawInstallerHeader()
{
    constexpr int Width = 150, Height = 57, Emblem = 48;
    return DrawBandWithEmblem(Width, Height, Emblem, (Height - Emblem) / 2);
}

// The finish page's picture: the Modern UI's 164 x 314, the emblem twice over in its upper third,
// clear of the page's text, which starts at the picture's right edge.
QImage DrawInstallerSide()
{
    constexpr int Width = 164, Height = 314, Emblem = 96, Top = 56;
    return DrawBandWithEmblem(Width, Height, Emblem, Top);
}

}  // namespace artgen
