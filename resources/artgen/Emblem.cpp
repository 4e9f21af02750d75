// The emblem for the picture generator: as pictures, drawn by the program's own drawing
// (resources/EmblemArt.h), and as SVG for the scalable icon, from the same design.
#include "resources/artgen/Paint.h"

#include <QString>

#include <cmath>
#include <numbers>

#include "resources/EmblemArt.h"

using namespace emblem;

namespace artgen {
namespace {

QColor Colour(QRgb rgb) { return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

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
QImage DrawEmblem(int size) { return ImageOf(::DrawEmblem(size, EmblemGround::Black)); }

QImage DrawIcon(int size) { return ImageOf(::DrawEmblem(size, EmblemGround::Clear)); }

QString EmblemSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
        "  <defs>\n");
    svg += QStringLiteral(
        "    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%1\" x2=\"0\" "
        "y2=\"%2\"><stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/>"
        "</linearGradient>\n")
               .arg(Number(BodyShadeTop), Number(BodyShadeBottom), Hex(BodyTopColour), Hex(BodyBottomColour));
    svg +=
        QStringLiteral(
            "    <linearGradient id=\"fan\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" y1=\"0\" x2=\"%2\" "
            "y2=\"0\"><stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/>"
            "</linearGradient>\n")
            .arg(Number(PivotLeft - FanOuter), Number(PivotLeft + FanOuter), Hex(FanLeftColour), Hex(FanRightColour));
    svg += QStringLiteral(
        "    <radialGradient id=\"hub\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%2\" r=\"%3\">"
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
        QStringLiteral("fill=\"url(#body)\" stroke=\"%1\" stroke-width=\"%2\"").arg(Hex(RimColour), Number(RimWidth)));

    // Over the top from the right end of the outer arc to its left end (counter-clockwise on
    // screen, SVG's sweep 0), across to the inner arc and back over the top (sweep 1).
    const double fanEnd = FanStart + FanSpan;
    svg += QStringLiteral("  <path d=\"M %1 A %2 %2 0 0 0 %3 L %4 A %5 %5 0 0 1 %6 Z\" fill=\"url(#fan)\"/>\n")
               .arg(ArcPoint(FanOuter, FanStart), Number(FanOuter), ArcPoint(FanOuter, fanEnd),
                   ArcPoint(FanInner, fanEnd), Number(FanInner), ArcPoint(FanInner, FanStart));
    svg +=
        QStringLiteral(
            "  <path transform=\"translate(%1 %2) rotate(%3)\" d=\"M %4 %5 L %6 %5 L %7 0 L %8 0 Z\" "
            "fill=\"%9\"/>\n")
            .arg(Number(PivotLeft), Number(PivotTop), Number(NeedleTurn), Number(-NeedleTipHalf), Number(-NeedleLength),
                Number(NeedleTipHalf), Number(NeedleBaseHalf), Number(-NeedleBaseHalf), Hex(NeedleColour));
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#hub)\"/>\n")
               .arg(Number(PivotLeft), Number(PivotTop), Number(HubRadius));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace artgen
