#pragma once
// Drawing of every picture the program ships. Each routine returns a straight-alpha
// QImage::Format_ARGB32 picture and is deterministic, so regenerating reproduces the stored files.
// The gauge pictures and the bands are drawn by resources/GaugeArtwork.h, at the designed size.
#include <QImage>
#include <QRgb>
#include <QString>

#include "resources/GaugeArtwork.h"

namespace artgen {

// Where the parts go on the dial is DialGeometryAt(1.0) (resources/DialGeometry.h).

// A picture of the program's own drawing as a straight-alpha QImage.
QImage ImageOf(const StraightPicture& picture);

QImage DrawDialFace(bool withTicks);
QImage DrawNeedle(QRgb tipColour, QRgb baseColour);
QImage DrawHub(QRgb colour);
QImage DrawReadoutPlate();
// A gauge picture list item.
QImage DrawListPicture(PictureIndex index);
QImage DrawRowGradient(int width, int height, QRgb top, QRgb bottom);
// The emblem on black, size x size pixels (designed at 48).
QImage DrawEmblem(int size = 48);
// The emblem on a transparent square of size x size pixels, for the desktop's icons.
QImage DrawIcon(int size);
// The emblem as an SVG document, for the scalable icon.
QString EmblemSvg();
// The Windows installer's header (150 x 57) and finish page (164 x 314) pictures, without alpha.
QImage DrawInstallerHeader();
QImage DrawInstallerSide();

// The needles' and hubs' colours are GaugeArtwork.h's (NeedleGrayTip, HubGrayColour, ...).

inline constexpr QRgb BandLight = BandLightColour;
inline constexpr QRgb BandDark = BandDarkColour;
inline constexpr int BandWidth = BandDesignedWidth;
inline constexpr int BandHeight = BandDesignedHeight;

}  // namespace artgen
