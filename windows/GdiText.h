#pragma once
// Text the way both windows draw it: GDI fonts made from a short description, measured and drawn
// with a transparent background at the top-left corner of the text's box.
#include <string>
#include <string_view>

#include "windows/Win32.h"

struct FontChoice {
    std::wstring Face;     // the look's family
    int PixelHeight = 12;  // character height
    bool Bold = false;
    bool Underline = false;
    // Greyscale smoothing whatever the system's setting; otherwise the font's default quality.
    bool Antialiased = false;
};

class Font {
public:
    explicit Font(const FontChoice& choice);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    HFONT Handle() const { return handle_; }
    const FontChoice& Choice() const { return choice_; }

private:
    FontChoice choice_;
    HFONT handle_ = nullptr;
};

// The width and height of the text's box in the font.
SIZE MeasureText(HDC dc, const Font& font, std::wstring_view text);

// The text with its box's top-left corner at (x, y), over whatever lies there.
void DrawTextAt(HDC dc, const Font& font, COLORREF colour, int x, int y, std::wstring_view text);

// The text inside box: flags as DrawTextW takes them (alignment), always on one line.
void DrawTextIn(HDC dc, const Font& font, COLORREF colour, const RECT& box, UINT alignment, std::wstring_view text);
