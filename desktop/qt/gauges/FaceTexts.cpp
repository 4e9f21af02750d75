/*
 * Draws a gauge's core position and usage number into a picture of the dial face, or of a part of
 * it, and works out which face pixels those drawings may touch. The free functions measure and
 * draw with one shared font, so the areas they report agree with what they paint. QtDialTextFont
 * instead keeps a font of its own, made from the look it is given.
 */
#include "desktop/qt/gauges/FaceTexts.h"

#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "gauge/Rounding.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace {

const DialTextLook& Look()
{
    return ScreenLook().DialTexts;
}

struct TextStyle {
    QFont Font;
    QFontMetrics Metrics;
};

QFont FaceFont(const DialTextLook& look)
{
    QFont font(QString::fromStdString(look.Font.Family));
    // Pixels keep the size the same whatever resolution a face picture claims.
    font.setPixelSize(CharacterPixels(look.Font));
    font.setWeight(look.Font.Weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(look.Font.Underline);
    font.setStrikeOut(false);
    if (look.GreyscaleSmoothing)
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// Built on first use: a font needs the running application, and the faces change only once a
// second, so measuring and shaping per call is cheap next to keeping the font ready.
const TextStyle& FaceTextStyle()
{
    // Made once and kept for the life of the program, so a later change to the look's font would
    // not show here, while ink and text top are read again at each drawing.
    static const TextStyle style{FaceFont(Look()), QFontMetrics(FaceFont(Look()))};
    return style;
}

// Draws text with the top of its box at y; x is the left edge of the box.
void DrawFaceText(QImage& face, QPoint origin, int x, const QString& text)
{
    const TextStyle& style = FaceTextStyle();
    QPainter painter(&face);
    // Lets the rest of the drawing use face pixels: with origin (40, 100), text at face x 50 lands
    // in the picture's column 10.
    painter.translate(-origin);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(style.Font);
    painter.setPen(ToQColor(Look().Ink));
    painter.drawText(QPoint(x, Look().TextTop + style.Metrics.ascent()), text);
}

} // namespace

void DrawCoreLabel(QImage& face, int i, QPoint origin)
{
    // A null image has no pixels for a painter to work on.
    if (face.isNull())
        return;
    const QString text = QString::number(i);
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, CoreLabelLeft(Look(), width), text);
}

void DrawUsageNumber(QImage& face, Percentage x, QPoint origin)
{
    if (face.isNull())
        return;
    // Ties go to the even neighbour: 42.5 shows as 42 and 43.5 as 44.
    const QString text = QString::number(RoundHalfEven(x));
    const int width = FaceTextStyle().Metrics.horizontalAdvance(text);
    DrawFaceText(face, origin, UsageNumberLeft(Look(), width), text);
}

QRect UsageNumberArea(QSize plate)
{
    const TextStyle& style = FaceTextStyle();
    // Measured with the widest number rather than the current one, so the same area serves
    // whatever number is drawn or covered. The plate's position comes from the look and its size
    // from the caller.
    const PixelRect area = UsageNumberArea(Look(), style.Metrics.horizontalAdvance(QLatin1String(WidestUsageNumber)),
                                           style.Metrics.height(),
                                           PixelRect{Look().ReadoutPlate.Left, Look().ReadoutPlate.Top, plate.width(),
                                                     plate.height()});
    return ToQRect(area);
}

QRect CoreLabelArea()
{
    return ToQRect(CoreLabelArea(Look(), FaceTextStyle().Metrics.height()));
}

QtDialTextFont::QtDialTextFont(const DialTextLook& look)
    : font_(FaceFont(look)), metrics_(font_), ink_(ToQColor(look.Ink))
{
}

TextExtent QtDialTextFont::Measure(std::string_view text)
{
    return {metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
            metrics_.height()};
}

void QtDialTextFont::Draw(Picture& part, int left, int top, std::string_view text)
{
    // Nothing is copied back afterwards: the text reaches part only through the pixels this image
    // shares with it.
    QImage image = ImageOver(part);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.setPen(ink_);
    painter.drawText(QPoint(left, top + metrics_.ascent()),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
