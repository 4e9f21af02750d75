#pragma once
// Where the Win32 front-end's windows take their scale and look from, and what turns the look's
// words into GDI's.
#include "desktop/win32/GdiText.h"
#include "look/GadgetLook.h"
#include "windows/Win32.h"

// A window's scale (device pixels per logical pixel): its own monitor's dots per inch where
// Windows tells them per window (10 from 1607 on), otherwise the system's, through
// DesktopScaleForDpi. Without a window, the system's.
double WindowScale(HWND window);
// The scale of a dots-per-inch value as WM_DPICHANGED gives it.
double ScaleForDpi(UINT dpi);

COLORREF ToColorRef(Colour colour);
RECT ToRect(const PixelRect& box);
// Points at the designed 96 dpi become a character height; pixels are one already. The look is
// at the window's scale already, so the screen's own dots per inch play no part.
FontChoice ToFontChoice(const FontLook& font);
// As DrawTextW takes it, centred from top to bottom.
UINT ToDrawTextAlignment(TextAlignment alignment);
