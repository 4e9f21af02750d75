// The flat pictures: the readout plate, the row gradients of the two title bands, and the
// About window's emblem.
#include "resources/artgen/Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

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

// A small processor package with a gauge on its lid. The window keys out pure black, so the
// design keeps every one of its own pixels off #000000 and leaves the corners black.
QImage DrawEmblem()
{
    QImage emblem(48, 48, QImage::Format_ARGB32_Premultiplied);
    emblem.fill(qRgba(0, 0, 0, 255));
    QPainter p(&emblem);
    p.setRenderHint(QPainter::Antialiasing);

    // Pins: four on each side, stopping short of the corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x95, 0xA6));
    for (int k = 0; k < 4; ++k) {
        const double at = 14.0 + k * 6.0;
        p.drawRoundedRect(QRectF(at, 3.0, 2.6, 6.0), 0.8, 0.8);
        p.drawRoundedRect(QRectF(at, 39.0, 2.6, 6.0), 0.8, 0.8);
        p.drawRoundedRect(QRectF(3.0, at, 6.0, 2.6), 0.8, 0.8);
        p.drawRoundedRect(QRectF(39.0, at, 6.0, 2.6), 0.8, 0.8);
    }

    // Package body with a thin bright rim.
    QLinearGradient body(0, 8, 0, 40);
    body.setColorAt(0.0, QColor(0x2A, 0x52, 0x80));
    body.setColorAt(1.0, QColor(0x12, 0x26, 0x3E));
    p.setBrush(body);
    p.setPen(QPen(QColor(0x4C, 0x86, 0xC4), 1.2));
    p.drawRoundedRect(QRectF(8.5, 8.5, 31.0, 31.0), 4.0, 4.0);

    // Gauge on the lid: a fan of the dial's colours, a needle and its hub.
    const QPointF pivot(24.0, 31.0);
    QPainterPath fan;
    fan.arcMoveTo(QRectF(pivot.x() - 13, pivot.y() - 13, 26, 26), 28);
    fan.arcTo(QRectF(pivot.x() - 13, pivot.y() - 13, 26, 26), 28, 124);
    fan.arcTo(QRectF(pivot.x() - 5.5, pivot.y() - 5.5, 11, 11), 152, -124);
    fan.closeSubpath();
    QLinearGradient sweep(pivot.x() - 13, 0, pivot.x() + 13, 0);
    sweep.setColorAt(0.0, QColor(0x3C, 0x6F, 0xA6));
    sweep.setColorAt(1.0, QColor(0x6F, 0xA8, 0xDE));
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawPath(fan);

    p.save();
    p.translate(pivot);
    p.rotate(38.0);
    QPainterPath needle;
    needle.moveTo(-0.6, -14.5);
    needle.lineTo(0.6, -14.5);
    needle.lineTo(1.9, 0.0);
    needle.lineTo(-1.9, 0.0);
    needle.closeSubpath();
    p.setBrush(QColor(0xF6, 0x95, 0x40));
    p.drawPath(needle);
    p.restore();

    QRadialGradient hub(pivot, 3.2);
    hub.setColorAt(0.0, QColor(0xF0, 0xA0, 0x5A));
    hub.setColorAt(1.0, QColor(0xD6, 0x71, 0x1A));
    p.setBrush(hub);
    p.drawEllipse(pivot, 3.2, 3.2);
    p.end();

    return emblem.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artgen
