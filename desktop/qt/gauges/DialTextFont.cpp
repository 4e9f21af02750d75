/*
 * Builds a Qt font from a dial text look and uses that one font both to measure text and to paint
 * it into a Picture, so the extents a caller places text by fit the glyphs drawn later. Font,
 * metrics and ink are fixed at construction.
 */
#include "desktop/qt/gauges/DialTextFont.h"

#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/gauges/PictureImages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

QFont DialTextQFont(const DialTextLook& look)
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

// The metrics are built from font_, which works because the class declares font_ before metrics_.
QtDialTextFont::QtDialTextFont(const DialTextLook& look)
    : font_(DialTextQFont(look)), metrics_(font_), ink_(ToQColor(look.Ink))
{
}

TextExtent QtDialTextFont::Measure(std::string_view text)
{
    return {metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
        metrics_.height()};
}

void QtDialTextFont::Draw(Picture& part, int left, int top, std::string_view text)
{
    QImage image = ImageOver(part);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.setPen(ink_);
    // drawText takes the baseline, not the top: top 10 with an ascent of 12 draws at y 22.
    painter.drawText(
        QPoint(left, top + metrics_.ascent()), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
