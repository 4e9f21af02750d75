#include "desktop/win32/DialTextFont.h"

#include <algorithm>

#include "desktop/win32/ScreenLook.h"
#include "windows/WideText.h"

namespace {

FontChoice FaceFont(const DialTextLook& look)
{
    FontChoice choice = ToFontChoice(look.Font);
    choice.Antialiased = look.GreyscaleSmoothing;
    return choice;
}

}  // namespace

GdiDialTextFont::GdiDialTextFont(const DialTextLook& look, int faceWidth, int faceHeight)
    : font_(FaceFont(look)), ink_(ToColorRef(look.Ink))
{
    scratch_.Resize(faceWidth, faceHeight);
}

TextExtent GdiDialTextFont::Measure(std::string_view text)
{
    const SIZE size = MeasureText(scratch_.Dc(), font_, Widen(text));
    return {size.cx, size.cy};
}

void GdiDialTextFont::Draw(Picture& part, int left, int top, std::string_view text)
{
    // The part's pixels go through a DIB, where GDI can draw on them, and come back. The face is
    // opaque everywhere, and so is every pixel that comes back.
    const int width = std::min(part.Width(), scratch_.Width());
    const int height = std::min(part.Height(), scratch_.Height());
    std::uint32_t* pixels = scratch_.Pixels();
    for (int y = 0; y < height; ++y)
        std::copy_n(part.Row(y), width, pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width());
    ::GdiFlush();
    DrawTextAt(scratch_.Dc(), font_, ink_, left, top, Widen(text));
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width();
        std::uint32_t* to = part.Row(y);
        for (int i = 0; i < width; ++i) to[i] = from[i] | 0xFF000000u;
    }
}
