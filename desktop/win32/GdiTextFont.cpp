#include "desktop/win32/GdiTextFont.h"

#include <algorithm>
#include <stdexcept>

#include "desktop/win32/ScreenLook.h"
#include "windows/WideText.h"

namespace {

FontChoice ChoiceOf(const FontLook& font, bool greyscale)
{
    FontChoice choice = ToFontChoice(font);
    choice.Antialiased = greyscale;
    return choice;
}

// The processor's brand is bytes of its own choosing: anything that is not text shows as nothing
// rather than stopping the window.
std::wstring Shown(std::string_view text)
{
    try {
        return Widen(text);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

}  // namespace

GdiTextFont::GdiTextFont(const DialTextLook& look, int faceWidth, int faceHeight)
    : font_(ChoiceOf(look.Font, look.GreyscaleSmoothing)), ink_(ToColorRef(look.Ink))
{
    scratch_.Resize(faceWidth, faceHeight);
}

GdiTextFont::GdiTextFont(const TextLook& look)
    : font_(ChoiceOf(look.Font, look.GreyscaleSmoothing)), ink_(ToColorRef(look.Ink))
{
    scratch_.Resize(1, 1);
}

TextExtent GdiTextFont::Measure(std::string_view text)
{
    const SIZE size = MeasureText(scratch_.Dc(), font_, Shown(text));
    return {size.cx, size.cy};
}

void GdiTextFont::Draw(Picture& part, int left, int top, std::string_view text)
{
    // The part's pixels go through a DIB, where GDI can draw on them, and come back. The part is
    // opaque everywhere, and so is every pixel that comes back.
    if (part.Width() > scratch_.Width() || part.Height() > scratch_.Height())
        scratch_.Resize(std::max(part.Width(), scratch_.Width()), std::max(part.Height(), scratch_.Height()));
    const int width = std::min(part.Width(), scratch_.Width());
    const int height = std::min(part.Height(), scratch_.Height());
    std::uint32_t* pixels = scratch_.Pixels();
    for (int y = 0; y < height; ++y)
        std::copy_n(part.Row(y), width, pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width());
    ::GdiFlush();
    DrawTextAt(scratch_.Dc(), font_, ink_, left, top, Shown(text));
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width();
        std::uint32_t* to = part.Row(y);
        for (int i = 0; i < width; ++i) to[i] = from[i] | 0xFF000000u;
    }
}
