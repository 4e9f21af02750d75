#pragma once
// Drawing of every picture the program ships. Each routine returns a straight-alpha
// QImage::Format_ARGB32 picture and is deterministic, so regenerating reproduces the stored files.
#include <QImage>
#include <QRgb>
#include <QString>

namespace artgen {

// Dial geometry in dial pixels; the pivot sits on a pixel corner, like the needle's axis.
inline constexpr double PivotX = 115.0;
inline constexpr double PivotY = 137.0;

QImage DrawDialFace(bool withTicks);
QImage DrawNeedle(QRgb tipColour, QRgb baseColour);
QImage DrawHub(QRgb colour);
QImage DrawReadoutPlate();
QImage DrawRowGradient(int width, int height, QRgb top, QRgb bottom);
QImage DrawEmblem();
// The emblem on a transparent square of size x size pixels, for the desktop's icons.
QImage DrawIcon(int size);
// The emblem as an SVG document, for the scalable icon.
QString EmblemSvg();
// The Windows installer's header (150 x 57) and finish page (164 x 314) pictures, without alpha.
QImage DrawInstallerHeader();
QImage DrawInstallerSide();

// Body colours of the three needles and the three hubs, in list order.
inline constexpr QRgb NeedleGrayTip = 0xFFBDBDBD, NeedleGrayBase = 0xFF868686;
inline constexpr QRgb NeedleOrangeTip = 0xFFF69540, NeedleOrangeBase = 0xFFD7721B;
inline constexpr QRgb NeedleRedTip = 0xFFDE5B22, NeedleRedBase = 0xFFB43500;
inline constexpr QRgb HubGrayColour = 0xFF868686;
inline constexpr QRgb HubOrangeColour = 0xFFD6711A;
inline constexpr QRgb HubRedColour = 0xFFB42B02;

// Title panel band and the About window's band run the same two colours in opposite order.
inline constexpr QRgb BandLight = 0xFF1D3F65;
inline constexpr QRgb BandDark = 0xFF112439;
inline constexpr int BandWidth = 280;
inline constexpr int BandHeight = 50;

}  // namespace artgen
