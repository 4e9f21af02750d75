/*
 * Translates the look's colours, boxes, fonts and alignments into the values GDI takes, keeping no
 * state between calls.
 */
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

UINT ToDrawTextAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return DT_LEFT | DT_VCENTER;
    case TextAlignment::Centre: return DT_CENTER | DT_VCENTER;
    case TextAlignment::Right: return DT_RIGHT | DT_VCENTER;
    }
    // Reached only by a value outside the three alignments, which is then treated as left.
    return DT_LEFT | DT_VCENTER;
}
