// The flat pictures: the readout plate and the row gradients of the two title bands.
#include "resources/artgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

QImage DrawReadoutPlate()
{
    QImage plate(60, 20, QImage::Format_ARGB32);
    plate.fill(qRgba(0, 0, 0, 255));
    return plate;
}

// One colour per row, so the band can be stretched to any width without changing its look.
QImage DrawRowGradient(int width, int height, QRgb top, QRgb bottom)
{
    QImage band(width, height, QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row) {
        const double t = height > 1 ? static_cast<double>(row) / (height - 1) : 0.0;
        auto mix = [t](int a, int b) { return static_cast<int>(std::nearbyint(a + (b - a) * t)); };
        const QRgb colour = qRgba(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                                  mix(qBlue(top), qBlue(bottom)), 255);
        auto* line = reinterpret_cast<QRgb*>(band.scanLine(row));
        std::fill(line, line + width, colour);
    }
    return band;
}

}  // namespace artgen
