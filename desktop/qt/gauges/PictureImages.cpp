/*
 * Passes pictures between the compositor and Qt as 32-bit ARGB pixels.
 */
#include "desktop/qt/gauges/PictureImages.h"

Picture PictureFromImage(const QImage& image, bool opaque)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    // Qt counts a row in bytes, the compositor in pixels, hence the division.
    return Picture::FromStraight(reinterpret_cast<const std::uint32_t*>(straight.constBits()), straight.width(),
        straight.height(), straight.bytesPerLine() / 4, opaque);
}

QImage ImageOver(Picture& picture)
{
    return QImage(reinterpret_cast<uchar*>(picture.Row(0)), picture.Width(), picture.Height(),
        static_cast<qsizetype>(picture.Stride() * 4), QImage::Format_ARGB32_Premultiplied);
}

QImage ImageOf(const Picture& picture)
{
    Picture copy = picture;
    // Changing the format allocates new pixels, so the result outlives the local copy.
    return ImageOver(copy).convertToFormat(QImage::Format_ARGB32);
}
