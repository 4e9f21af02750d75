#pragma once
// What turns the look's words into GDI's. Each window takes its look from LookAtScale at its own
// scale (windows/DesktopMonitors.h: WindowScale).
#include "look/GadgetLook.h"
#include "windows/DesktopMonitors.h"
#include "windows/GdiText.h"
#include "windows/Win32.h"

COLORREF ToColorRef(Colour colour);
RECT ToRect(const PixelRect& box);
// Points at the designed 96 dpi become a character height; pixels are one already. The look is
// at the window's scale already, so the screen's own dots per inch play no part.
FontChoice ToFontChoice(const FontLook& font);
