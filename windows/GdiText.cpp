/*
 * Wraps a GDI font handle and measures or draws text with it on a device context the caller
 * supplies. Each function selects the font and its own settings, does its one call, then puts the
 * earlier state back, so a caller's context comes out unchanged.
 */
#include "windows/GdiText.h"

Font::Font(const FontChoice& choice) : choice_(choice)
{
    // A negative height asks for that character height rather than that cell height.
    handle_ = ::CreateFontW(-choice.PixelHeight, 0, 0, 0, choice.Bold ? FW_BOLD : FW_NORMAL, FALSE, choice.Underline,
        FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        choice.Antialiased ? ANTIALIASED_QUALITY : DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, choice.Face.c_str());
}

Font::~Font()
{
    // GDI does not delete a font still selected into a context, which is why the functions below
    // deselect it before returning.
    if (handle_) ::DeleteObject(handle_);
}

SIZE MeasureText(HDC dc, const Font& font, std::wstring_view text)
{
    SIZE size{};
    const HGDIOBJ previous = ::SelectObject(dc, font.Handle());
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    return size;
}

void DrawTextAt(HDC dc, const Font& font, COLORREF colour, int x, int y, std::wstring_view text)
{
    const HGDIOBJ previous = ::SelectObject(dc, font.Handle());
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    // With TA_NOUPDATECP the text goes to x and y and the context's current position is neither
    // used nor moved.
    const UINT align = ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
    ::SetTextAlign(dc, align);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, mode);
    ::SelectObject(dc, previous);
}

void DrawTextIn(HDC dc, const Font& font, COLORREF colour, const RECT& box, UINT alignment, std::wstring_view text)
{
    const HGDIOBJ previous = ::SelectObject(dc, font.Handle());
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    // DrawTextW takes a writable rectangle, so it gets a copy.
    RECT area = box;
    ::DrawTextW(
        dc, text.data(), static_cast<int>(text.size()), &area, alignment | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, mode);
    ::SelectObject(dc, previous);
}
