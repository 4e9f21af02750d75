// The product's emblem: a small processor package with a gauge on its lid. One design, in the
// 48 x 48 units of the About window's picture, drawn three ways: on black for the About window,
// on nothing at any size for the desktop's icons, and as SVG for the scalable icon.
#include "resources/artgen/Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr double DesignSize = 48.0;

// Pins: four on each side, stopping short of the corners.
constexpr int PinCount = 4;
constexpr double PinFirst = 14.0, PinStep = 6.0, PinWidth = 2.6, PinLength = 6.0, PinCorner = 0.8;
constexpr double PinNearEdge = 3.0, PinFarEdge = 39.0;
constexpr QRgb PinColour = 0xFF8A95A6;

// Package body with a thin bright rim, shaded from top to bottom.
constexpr double BodyEdge = 8.5, BodySize = 31.0, BodyCorner = 4.0, RimWidth = 1.2;
constexpr double BodyShadeTop = 8.0, BodyShadeBottom = 40.0;
constexpr QRgb BodyTopColour = 0xFF2A5280, BodyBottomColour = 0xFF12263E, RimColour = 0xFF4C86C4;

// Gauge on the lid: a fan of the dial's colours, a needle and its hub.
constexpr double PivotLeft = 24.0, PivotTop = 31.0;
constexpr double FanOuter = 13.0, FanInner = 5.5, FanStart = 28.0, FanSpan = 124.0;
constexpr QRgb FanLeftColour = 0xFF3C6FA6, FanRightColour = 0xFF6FA8DE;
constexpr double NeedleTurn = 38.0, NeedleLength = 14.5, NeedleTipHalf = 0.6, NeedleBaseHalf = 1.9;
constexpr QRgb NeedleColour = 0xFFF69540;
constexpr double HubRadius = 3.2;
constexpr QRgb HubInnerColour = 0xFFF0A05A, HubOuterColour = 0xFFD6711A;

QColor Colour(QRgb rgb) { return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The design on whatever the painter's picture already holds.
void PaintEmblem(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(Colour(PinColour));
    for (int k = 0; k < PinCount; ++k) {
        const double at = PinFirst + k * PinStep;
        p.drawRoundedRect(QRectF(at, PinNearEdge, PinWidth, PinLength), PinCorner, PinCorner);
        p.drawRoundedRect(QRectF(at, PinFarEdge, PinWidth, PinLength), PinCorner, PinCorner);
        p.drawRoundedRect(QRectF(PinNearEdge, at, PinLength, PinWidth), PinCorner, PinCorner);
        p.drawRoundedRect(QRectF(PinFarEdge, at, PinLength, PinWidth), PinCorner, PinCorner);
    }

    QLinearGradient body(0, BodyShadeTop, 0, BodyShadeBottom);
    body.setColorAt(0.0, Colour(BodyTopColour));
    body.setColorAt(1.0, Colour(BodyBottomColour));
    p.setBrush(body);
    p.setPen(QPen(Colour(RimColour), RimWidth));
    p.drawRoundedRect(QRectF(BodyEdge, BodyEdge, BodySize, BodySize), BodyCorner, BodyCorner);

    const QPointF pivot(PivotLeft, PivotTop);
    const QRectF outer(pivot.x() - FanOuter, pivot.y() - FanOuter, 2 * FanOuter, 2 * FanOuter);
    const QRectF inner(pivot.x() - FanInner, pivot.y() - FanInner, 2 * FanInner, 2 * FanInner);
    QPainterPath fan;
    fan.arcMoveTo(outer, FanStart);
    fan.arcTo(outer, FanStart, FanSpan);
    fan.arcTo(inner, FanStart + FanSpan, -FanSpan);
    fan.closeSubpath();
    QLinearGradient sweep(pivot.x() - FanOuter, 0, pivot.x() + FanOuter, 0);
    sweep.setColorAt(0.0, Colour(FanLeftColour));
    sweep.setColorAt(1.0, Colour(FanRightColour));
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawPath(fan);

    p.save();
    p.translate(pivot);
    p.rotate(NeedleTurn);
    QPainterPath needle;
    needle.moveTo(-NeedleTipHalf, -NeedleLength);
    needle.lineTo(NeedleTipHalf, -NeedleLength);
    needle.lineTo(NeedleBaseHalf, 0.0);
    needle.lineTo(-NeedleBaseHalf, 0.0);
    needle.closeSubpath();
    p.setBrush(Colour(NeedleColour));
    p.drawPath(needle);
    p.restore();

    QRadialGradient hub(pivot, HubRadius);
    hub.setColorAt(0.0, Colour(HubInnerColour));
    hub.setColorAt(1.0, Colour(HubOuterColour));
    p.setBrush(hub);
    p.drawEllipse(pivot, HubRadius, HubRadius);
}

QString Number(double value) { return QString::number(value, 'g', 8); }

QString Hex(QRgb rgb) { return Colour(rgb).name(); }

// A point of the circle about the pivot at an angle counted counter-clockwise from three o'clock,
// as the painter's arcs count it.
QString ArcPoint(double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return Number(PivotLeft + radius * std::cos(radians)) + " " + Number(PivotTop - radius * std::sin(radians));
}

QString RoundedRect(double x, double y, double width, double height, double corner, const QString& paint)
{
    return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
        .arg(Number(x), Number(y), Number(width), Number(height), Number(corner), paint);
}

}  // namespace

// The window keys out pure black, so the design keeps every one of its own pixels off #000000 and
// leaves the corners black.
QImage DrawEmblem(int size)
{
    QImage emblem(size, size, QImage::Format_ARGB32_Premultiplied);
    emblem.fill(qRgba(0, 0, 0, 255));
    QPainter p(&emblem);
    if (size != DesignSize) p.scale(size / DesignSize, size / DesignSize);
    PaintEmblem(p);
    p.end();
    return emblem.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.scale(size / DesignSize, size / DesignSize);
    PaintEmblem(p);
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QString EmblemSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
        "  <defs>\n");
    svg += QStringLiteral("    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%1\" x2=\"0\" "
                          "y2=\"%2\"><stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/>"
                          "</linearGradient>\n")
               .arg(Number(BodyShadeTop), Number(BodyShadeBottom), Hex(BodyTopColour), Hex(BodyBottomColour));
    svg += QStringLiteral("    <linearGradient id=\"fan\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" y1=\"0\" x2=\"%2\" "
                          "y2=\"0\"><stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/>"
                          "</linearGradient>\n")
               .arg(Number(PivotLeft - FanOuter), Number(PivotLeft + FanOuter), Hex(FanLeftColour),
                    Hex(FanRightColour));
    svg += QStringLiteral("    <radialGradient id=\"hub\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%2\" r=\"%3\">"
                          "<stop offset=\"0\" stop-color=\"%4\"/><stop offset=\"1\" stop-color=\"%5\"/>"
                          "</radialGradient>\n")
               .arg(Number(PivotLeft), Number(PivotTop), Number(HubRadius), Hex(HubInnerColour), Hex(HubOuterColour));
    svg += QStringLiteral("  </defs>\n");

    const QString pinPaint = QStringLiteral("fill=\"%1\"").arg(Hex(PinColour));
    for (int k = 0; k < PinCount; ++k) {
        const double at = PinFirst + k * PinStep;
        svg += RoundedRect(at, PinNearEdge, PinWidth, PinLength, PinCorner, pinPaint);
        svg += RoundedRect(at, PinFarEdge, PinWidth, PinLength, PinCorner, pinPaint);
        svg += RoundedRect(PinNearEdge, at, PinLength, PinWidth, PinCorner, pinPaint);
        svg += RoundedRect(PinFarEdge, at, PinLength, PinWidth, PinCorner, pinPaint);
    }
    svg += RoundedRect(BodyEdge, BodyEdge, BodySize, BodySize, BodyCorner,
                       QStringLiteral("fill=\"url(#body)\" stroke=\"%1\" stroke-width=\"%2\"")
                           .arg(Hex(RimColour), Number(RimWidth)));

    // Over the top from the right end of the outer arc to its left end (counter-clockwise on
    // screen, SVG's sweep 0), across to the inner arc and back over the top (sweep 1).
    const double fanEnd = FanStart + FanSpan;
    svg += QStringLiteral("  <path d=\"M %1 A %2 %2 0 0 0 %3 L %4 A %5 %5 0 0 1 %6 Z\" fill=\"url(#fan)\"/>\n")
               .arg(ArcPoint(FanOuter, FanStart), Number(FanOuter), ArcPoint(FanOuter, fanEnd),
                    ArcPoint(FanInner, fanEnd), Number(FanInner), ArcPoint(FanInner, FanStart));
    svg += QStringLiteral("  <path transform=\"translate(%1 %2) rotate(%3)\" d=\"M %4 %5 L %6 %5 L %7 0 L %8 0 Z\" "
                          "fill=\"%9\"/>\n")
               .arg(Number(PivotLeft), Number(PivotTop), Number(NeedleTurn), Number(-NeedleTipHalf),
                    Number(-NeedleLength), Number(NeedleTipHalf), Number(NeedleBaseHalf), Number(-NeedleBaseHalf),
                    Hex(NeedleColour));
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#hub)\"/>\n")
               .arg(Number(PivotLeft), Number(PivotTop), Number(HubRadius));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace artgen
