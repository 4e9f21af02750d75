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

// Qt turns points into pixels at the screen's dpi, which is the desktop's Xft.dpi while Qt's own
// scaling is off; the look's points are meant at the designed 96 dpi and are already scaled.
void SetDesignedPointSize(QFont& font, double points);

QColor ToQColor(Colour colour);
QRect ToQRect(const PixelRect& box);
// Points at the designed 96 dpi; pixels are given as Qt's pixel size.
QFont ToQFont(const FontLook& font);
Qt::Alignment ToQtAlignment(TextAlignment alignment);
