// The gauge pictures and the bands as Qt images: the drawing itself is the program's own
// (resources/GaugeArtwork.h), at the designed size.
#include "resources/artgen/Paint.h"

#include <algorithm>

#include "resources/GaugeArtwork.h"

namespace artgen {

QImage ImageOf(const StraightPicture& picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Row(y), picture.Width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

namespace {

const DialGeometry& Designed()
{
    static const DialGeometry geometry = DialGeometryAt(1.0);
    return geometry;
}

}  // namespace

QImage DrawDialFace(bool withTicks) { return ImageOf(::DrawDialFace(Designed(), withTicks)); }

QImage DrawNeedle(QRgb tipColour, QRgb baseColour) { return ImageOf(::DrawNeedle(Designed(), tipColour, baseColour)); }

QImage DrawHub(QRgb colour) { return ImageOf(::DrawHub(Designed(), colour)); }

QImage DrawReadoutPlate() { return ImageOf(::DrawReadoutPlate(Designed())); }

QImage DrawListPicture(PictureIndex index) { return ImageOf(::DrawListPicture(index, Designed())); }

QImage DrawRowGradient(int width, int height, QRgb top, QRgb bottom)
{
    return ImageOf(::DrawRowGradient(width, height, top, bottom));
}

}  // namespace artgen
