/*
 * Turns a text look into a Qt font, then measures text with it and paints it into a Picture. Both
 * constructors go through TextQFont, so the whole-pixel metrics, the fractional metrics and the
 * painter share one font. Measure pairs with Draw and MeasureExact with DrawAt; both drawing calls
 * take a top-left corner, turn it into a baseline and leave the painting to Paint.
 */
#include "desktop/qt/QtTextFont.h"

#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/gauges/PictureImages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace {

TextLook TextLookOf(const DialTextLook& look) { return TextLook{look.Font, look.Ink, look.GreyscaleSmoothing}; }

}  // namespace

QFont DialTextQFont(const DialTextLook& look) { return TextQFont(TextLookOf(look)); }

QFont TextQFont(const TextLook& look)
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

// The two metrics are built from font_, so font_ must stay declared before them.
QtTextFont::QtTextFont(const TextLook& look, bool asLabel)
    : font_(TextQFont(look)), metrics_(font_), exactMetrics_(font_), ink_(ToQColor(look.Ink)), asLabel_(asLabel)
{
}

QtTextFont::QtTextFont(const DialTextLook& look) : QtTextFont(TextLookOf(look), false) {}

TextExtent QtTextFont::Measure(std::string_view text)
{
    const QString measured = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (asLabel_) {
        // A label's box: its line's bounding box, rounded out to whole pixels.
        const QSize size =
            metrics_.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, measured).size();
        return {size.width(), size.height()};
    }
    // The height is the font's line height whatever the text, so an empty text measures zero wide
    // but a full line high.
    return {metrics_.horizontalAdvance(measured), metrics_.height()};
}

void QtTextFont::Draw(Picture& part, int left, int top, std::string_view text)
{
    // Qt draws from the baseline, so the ascent is added: top 10 with an ascent of 12 gives 22.
    Paint(part, QPointF(left, top + metrics_.ascent()), text);
}

ExactTextExtent QtTextFont::MeasureExact(std::string_view text)
{
    const QString measured = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {exactMetrics_.horizontalAdvance(measured), exactMetrics_.height()};
}

void QtTextFont::DrawAt(Picture& part, PointF corner, std::string_view text)
{
    Paint(part, QPointF(corner.X, corner.Y + exactMetrics_.ascent()), text);
}

void QtTextFont::Paint(Picture& part, QPointF baseline, std::string_view text)
{
    // Declared before the painter, so that the painter ends before its image goes.
    QImage image = ImageOver(part);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.setPen(ink_);
    painter.drawText(baseline, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
