/*
 * Takes the desktop's scale from the primary screen's vertical logical DPI, and converts the
 * look's fonts, colours, boxes and alignments to Qt's types. ScreenLook builds on DesktopScale,
 * and both keep their first result for the life of the process. The first call must therefore come
 * after the application object exists: before that there is no screen, and DesignedDpi would
 * stick.
 */
#include "desktop/qt/ScreenLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

namespace {

double ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : DesignedDpi;
}

}  // namespace

double DesktopScale()
{
    static const double scale = DesktopScaleForDpi(ScreenDpi());
    return scale;
}

const GadgetLook& ScreenLook()
{
    static const GadgetLook look = LookAtScale(DesktopScale());
    return look;
}

void SetDesignedPointSize(QFont& font, int points)
{
    font.setPixelSize(CharacterPixels(FontLook{{}, points, FontUnit::Points}));
}

QColor ToQColor(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

QRect ToQRect(const PixelRect& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }

QFont ToQFont(const FontLook& font)
{
    QFont qtFont(QString::fromStdString(font.Family));
    if (font.Unit == FontUnit::Points)
        SetDesignedPointSize(qtFont, font.Size);
    else
        qtFont.setPixelSize(font.Size);
    qtFont.setBold(font.Weight == FontWeight::Bold);
    qtFont.setUnderline(font.Underline);
    return qtFont;
}

Qt::Alignment ToQtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlignment::Centre: return Qt::AlignCenter;
    case TextAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    // Reached only by a value outside the enumeration, which is then laid out as left.
    return Qt::AlignLeft | Qt::AlignVCenter;
}
