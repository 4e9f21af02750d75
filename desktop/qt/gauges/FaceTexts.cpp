#include "desktop/qt/gauges/FaceTexts.h"

#include "desktop/qt/gauges/PictureImages.h"
#include "gauge/Rounding.h"
#include "resources/ArtworkManifest.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace {

constexpr int TextTop = DialHeight - 50;
constexpr int LabelColumnWidth = 60;
constexpr int UsageRightEdge = DialWidth - 15;
constexpr QPoint PlateCorner(ReadoutPlateLeft, ReadoutPlateTop);
constexpr QRgb TextColour = 0xFF989898u;

struct TextStyle {
    QFont Font;
    QFontMetrics Metrics;
};

// Built on first use: a font needs the running application, and the faces change only once a
// second, so measuring and shaping per call is cheap next to keeping the font ready.
const TextStyle& FaceTextStyle()
{
    static const TextStyle style = [] {
        QFont font(QStringLiteral("Verdana"));
        // 14 points on a 96 dpi picture is 18.67 pixels, which the font engine makes 19;
        // giving pixels keeps the size the same whatever resolution a face picture claims.
        font.setPixelSize(19);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        // Greyscale smoothing: the text is gray, and colour fringes would show on black.
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
        return TextStyle{font, QFontMetrics(font)};
    }();
    return style;
}

// Draws text with the top of its box at y; x is the left edge of the box.
void DrawFaceText(QImage& face, QPoint origin, int x, const QString& text)
{
    const TextStyle& style = FaceTextStyle();
    QPainter painter(&face);
    painter.translate(-origin);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(style.Font);
    painter.setPen(QColor::fromRgba(TextColour));
    painter.drawText(QPoint(x, TextTop + style.Metrics.ascent()), text);
}

} // namespace

void DrawCoreLabel(QImage& face, int i, QPoint origin)
{
    if (face.isNull())
        return;
    const QString text = QString::number(i);
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, (LabelColumnWidth - width) / 2, text);
}

void DrawUsageNumber(QImage& face, Percentage x, QPoint origin)
{
    if (face.isNull())
        return;
    const QString text = QString::number(RoundHalfEven(x));
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, UsageRightEdge - width, text);
}

QRect UsageNumberArea(QSize plate)
{
    // Every number shown is 0 to 100, and 100 is the widest; a few pixels more take in
    // antialiased edges and glyphs that reach past their advance.
    constexpr int Margin = 3;
    static const QRect text = [] {
        const TextStyle& style = FaceTextStyle();
        const int width = style.Metrics.horizontalAdvance(QStringLiteral("100"));
        return QRect(UsageRightEdge - width, TextTop, width, style.Metrics.height())
            .adjusted(-Margin, -Margin, Margin, Margin);
    }();
    return text | QRect(PlateCorner, plate);
}

QRect CoreLabelArea()
{
    // Positions go up to 63, two digits centred in the label column; the margin takes in
    // antialiased edges.
    constexpr int Margin = 3;
    static const QRect area = [] {
        const TextStyle& style = FaceTextStyle();
        return QRect(0, TextTop, LabelColumnWidth, style.Metrics.height()).adjusted(0, -Margin, 0, Margin);
    }();
    return area;
}

namespace {

PixelRect FromQt(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

QtFaceTexts::QtFaceTexts(QSize plate) : coreLabelArea_(FromQt(::CoreLabelArea())), usageNumberArea_(FromQt(::UsageNumberArea(plate)))
{
}

void QtFaceTexts::DrawCoreLabel(Picture& part, const PixelRect& partArea, int core)
{
    QImage image = ImageOver(part);
    ::DrawCoreLabel(image, core, QPoint(partArea.Left, partArea.Top));
}

void QtFaceTexts::DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value)
{
    QImage image = ImageOver(part);
    ::DrawUsageNumber(image, value, QPoint(partArea.Left, partArea.Top));
}
