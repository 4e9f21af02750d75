/*
 * Paints the emblem with Qt's painter from the measures and colours in the emblem namespace, as a
 * reference to compare the program's own drawing with. QtPaintedEmblem prepares the ground and the
 * scale, and Paint then lays the parts from back to front in design units. A requested fault
 * changes one thing: the position, the fan's colours or the presence of the hub.
 */
#include "tests/resources/QtEmblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "resources/EmblemArt.h"

using namespace emblem;

namespace {

QColor Colour(std::uint32_t rgb) { return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

void Paint(QPainter& p, EmblemFault fault)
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
    // A pen straddles the outline, so half of RimWidth falls outside the body's rectangle.
    p.setPen(QPen(Colour(RimColour), RimWidth));
    p.drawRoundedRect(QRectF(BodyEdge, BodyEdge, BodySize, BodySize), BodyCorner, BodyCorner);

    const QPointF pivot(PivotLeft, PivotTop);
    const QRectF outer(pivot.x() - FanOuter, pivot.y() - FanOuter, 2 * FanOuter, 2 * FanOuter);
    const QRectF inner(pivot.x() - FanInner, pivot.y() - FanInner, 2 * FanInner, 2 * FanInner);
    QPainterPath fan;
    fan.arcMoveTo(outer, FanStart);
    fan.arcTo(outer, FanStart, FanSpan);
    // The negative span runs the inner arc backward, so the path closes into a ring segment.
    fan.arcTo(inner, FanStart + FanSpan, -FanSpan);
    fan.closeSubpath();
    const bool swapped = fault == EmblemFault::FanColoursSwapped;
    QLinearGradient sweep(pivot.x() - FanOuter, 0, pivot.x() + FanOuter, 0);
    sweep.setColorAt(0.0, Colour(swapped ? FanRightColour : FanLeftColour));
    sweep.setColorAt(1.0, Colour(swapped ? FanLeftColour : FanRightColour));
    // Without this the rim's pen would also outline the fan, needle and hub.
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawPath(fan);

    // The needle is drawn upright from the origin and turned about the pivot; restore() keeps the
    // turn off the hub.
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

    // The hub comes last, so returning here leaves out nothing else.
    if (fault == EmblemFault::HubLeftOut) return;
    QRadialGradient hub(pivot, HubRadius);
    hub.setColorAt(0.0, Colour(HubInnerColour));
    hub.setColorAt(1.0, Colour(HubOuterColour));
    p.setBrush(hub);
    p.drawEllipse(pivot, HubRadius, HubRadius);
}

}  // namespace

QImage QtPaintedEmblem(int size, bool onBlack, EmblemFault fault)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(onBlack ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    QPainter p(&picture);
    // Set before the scale, so the shift is one pixel of the picture at any size, not one design
    // unit.
    if (fault == EmblemFault::MovedByOnePixel) p.translate(1, 0);
    p.scale(size / DesignSize, size / DesignSize);
    Paint(p, fault);
    p.end();
    // Back to unmultiplied colour, as the comparison multiplies by alpha itself.
    return picture.convertToFormat(QImage::Format_ARGB32);
}
