#pragma once
// The look every window of the Qt front-end is built from, and what turns its words into Qt's.
#include <QColor>
#include <QFont>
#include <QRect>

#include "look/GadgetLook.h"

// The designed look at the desktop's scale, which is 1 until the program reads one.
const GadgetLook& ScreenLook();

QColor ToQColor(Colour colour);
QRect ToQRect(const PixelRect& box);
// Points stay points; pixels are given as Qt's pixel size.
QFont ToQFont(const FontLook& font);
Qt::Alignment ToQtAlignment(TextAlignment alignment);
