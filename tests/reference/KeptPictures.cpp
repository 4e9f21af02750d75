/*
 * Converting to straight ARGB32 first undoes any premultiplying, so forcing alpha to 255 keeps the
 * colours; the source stays unchanged.
 */
#include "tests/reference/KeptPictures.h"

QImage OpaqueCopy(const QImage& source)
{
    QImage opaque = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) line[x] |= 0xFF000000u;
    }
    return opaque;
}
