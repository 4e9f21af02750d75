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

QImage DrawDialFace(bool withTicks);
QImage DrawNeedle(QRgb tipColour, QRgb baseColour);
QImage DrawHub(QRgb colour);
QImage DrawReadoutPlate();
// A gauge picture list item.
QImage DrawListPicture(PictureIndex index);
QImage DrawRowGradient(int width, int height, QRgb top, QRgb bottom);
QImage DrawEmblem();
// The emblem on a transparent square of size x size pixels, for the desktop's icons.
QImage DrawIcon(int size);
// The emblem as an SVG document, for the scalable icon.
QString EmblemSvg();

// The needles' and hubs' colours are GaugeArtwork.h's (NeedleGrayTip, HubGrayColour, ...).

// Title panel band and the About window's band run the same two colours in opposite order.
inline constexpr QRgb BandLight = 0xFF1D3F65;
inline constexpr QRgb BandDark = 0xFF112439;
inline constexpr int BandWidth = 280;
inline constexpr int BandHeight = 50;

}  // namespace artgen
