/*
 * Draws a gauge's core position and usage percentage into a picture of the dial face, and gives
 * the face areas those texts may touch. Both drawing routines measure their text, take its left
 * edge from the look and share one painting step. The areas rest on the same font metrics as the
 * drawing.
 */
#include "tests/reference/FaceTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/gauges/DialTextFont.h"
#include "gauge/Rounding.h"

namespace {

const DialTextLook& Look() { return ScreenLook().DialTexts; }

struct TextStyle {
    QFont Font;
    QFontMetrics Metrics;
};

// Built on first use: a font needs the running application.
const TextStyle& FaceTextStyle()
{
    static const TextStyle style{DialTextQFont(Look()), QFontMetrics(DialTextQFont(Look()))};
    return style;
}

// Draws text with the top of its box at y; x is the left edge of the box.
void DrawFaceText(QImage& face, QPoint origin, int x, const QString& text)
{
    const TextStyle& style = FaceTextStyle();
    QPainter painter(&face);
    // Turns face positions into picture positions: with origin (157, 117), face pixel (160, 120)
    // lands on (3, 3).
    painter.translate(-origin);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(style.Font);
    painter.setPen(ToQColor(Look().Ink));
    // drawText takes the baseline, so the ascent is added to bring the text's top to TextTop.
    painter.drawText(QPoint(x, Look().TextTop + style.Metrics.ascent()), text);
}

}  // namespace

void DrawCoreLabel(QImage& face, int i, QPoint origin)
{
    if (face.isNull()) return;
    const QString text = QString::number(i);
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, CoreLabelLeft(Look(), width), text);
}

void DrawUsageNumber(QImage& face, Percentage x, QPoint origin)
{
    if (face.isNull()) return;
    // Ties go to the even integer: 2.5 is drawn as 2 and 3.5 as 4.
    const QString text = QString::number(RoundHalfEven(x));
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, UsageNumberLeft(Look(), width), text);
}

QRect UsageNumberArea(QSize plate)
{
    const TextStyle& style = FaceTextStyle();
    // Measuring the widest number keeps the area independent of the value shown.
    const PixelRect area = UsageNumberArea(Look(), style.Metrics.horizontalAdvance(QLatin1String(WidestUsageNumber)),
        style.Metrics.height(),
        PixelRect{Look().ReadoutPlate.Left, Look().ReadoutPlate.Top, plate.width(), plate.height()});
    return ToQRect(area);
}

QRect CoreLabelArea() { return ToQRect(CoreLabelArea(Look(), FaceTextStyle().Metrics.height())); }
