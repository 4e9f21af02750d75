#pragma once
// The look every window of the Qt front-end is built from, and what turns its words into Qt's.
#include <QColor>
#include <QFont>
#include <QRect>

#include "look/GadgetLook.h"

// The desktop's scale: Xft.dpi, as Qt reads it from the X resources (96 when unset), through
// DesktopScaleForDpi. One for the whole program: X11 gives every monitor the same.
double DesktopScale();

// The designed look at the desktop's scale.
const GadgetLook& ScreenLook();

// The look's points are meant at the designed 96 dpi and are already scaled: the font takes the
// whole-pixel character height they make (CharacterPixels), as the Win32 front-end and the dial
// texts draw them, rather than Qt's own fraction of a pixel from the screen's dpi.
void SetDesignedPointSize(QFont& font, int points);

QColor ToQColor(Colour colour);
QRect ToQRect(const PixelRect& box);
// Points at the designed 96 dpi; pixels are given as Qt's pixel size.
QFont ToQFont(const FontLook& font);
Qt::Alignment ToQtAlignment(TextAlignment alignment);
