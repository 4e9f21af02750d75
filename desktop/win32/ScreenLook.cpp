#include "desktop/win32/ScreenLook.h"

#include "windows/WideText.h"

COLORREF ToColorRef(Colour colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

RECT ToRect(const PixelRect& box) { return RECT{box.Left, box.Top, box.Right(), box.Bottom()}; }

FontChoice ToFontChoice(const FontLook& font)
{
    FontChoice choice;
    choice.Face = Widen(font.Family);
    choice.PixelHeight = CharacterPixels(font);
    choice.Bold = font.Weight == FontWeight::Bold;
    choice.Underline = font.Underline;
    return choice;
}
