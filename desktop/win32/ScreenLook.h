#pragma once
// The look every window of the Win32 front-end is built from, and what turns its words into GDI's.
#include "desktop/win32/GdiText.h"
#include "look/GadgetLook.h"
#include "windows/Win32.h"

// The designed look at the desktop's scale, which is 1 until the program reads one.
const GadgetLook& ScreenLook();

COLORREF ToColorRef(Colour colour);
RECT ToRect(const PixelRect& box);
// Points become a character height on this screen; pixels are one already.
FontChoice ToFontChoice(const FontLook& font);
// As DrawTextW takes it, centred from top to bottom.
UINT ToDrawTextAlignment(TextAlignment alignment);
