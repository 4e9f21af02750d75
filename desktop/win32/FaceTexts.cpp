/*
 * Draws a gauge's core label and usage number with GDI onto parts cut from the dial face. The
 * constructor measures the widest usage number once, to fix the face areas the two texts may
 * touch. Each draw call then turns its value into text, measures it to find its left edge and
 * passes both to DrawText, which works through one scratch surface shared by all calls.
 */
#include "desktop/win32/FaceTexts.h"

#include <algorithm>
#include <string>

#include "desktop/win32/ScreenLook.h"
#include "gauge/Rounding.h"
#include "gauge/WindowGeometry.h"
#include "windows/WideText.h"

namespace {

FontChoice FaceFont(const DialTextLook& look)
{
    FontChoice choice = ToFontChoice(look.Font);
    choice.Antialiased = look.GreyscaleSmoothing;
    return choice;
}

}  // namespace

FaceTexts::FaceTexts(const DialTextLook& look, double scale)
    : look_(look), font_(FaceFont(look)), face_{0, 0, FaceWidthAt(scale), FaceHeightAt(scale)}
{
    scratch_.Resize(face_.Width, face_.Height);
    const SIZE widest = MeasureText(scratch_.Dc(), font_, Widen(WidestUsageNumber));
    coreLabelArea_ = ::CoreLabelArea(look_, widest.cy);
    // Kept to the face the parts are cut from.
    usageNumberArea_ = ::UsageNumberArea(look_, widest.cx, widest.cy, look_.ReadoutPlate).Intersected(face_);
}

void FaceTexts::DrawText(Picture& part, const PixelRect& partArea, int x, const std::wstring& text)
{
    // The part's pixels go through a DIB, where GDI can draw on them, and come back. The face is
    // opaque everywhere, and so is every pixel that comes back.
    const int width = std::min(part.Width(), scratch_.Width());
    // Pixels of a part that reach beyond the scratch surface are neither copied nor drawn on, and
    // keep their old values.
    const int height = std::min(part.Height(), scratch_.Height());
    std::uint32_t* pixels = scratch_.Pixels();
    for (int y = 0; y < height; ++y) std::copy_n(part.Row(y), width, pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width());
    ::GdiFlush();
    // From face pixels to the part's own: with partArea.Left at 40, a text at x 52 starts in
    // column 12.
    DrawTextAt(scratch_.Dc(), font_, ToColorRef(look_.Ink), x - partArea.Left, look_.TextTop - partArea.Top, text);
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before these reads.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width();
        std::uint32_t* to = part.Row(y);
        // GDI's text drawing can clear the alpha byte, so it is set again.
        for (int i = 0; i < width; ++i) to[i] = from[i] | 0xFF000000u;
    }
}

void FaceTexts::DrawCoreLabel(Picture& part, const PixelRect& partArea, int core)
{
    const std::wstring text = std::to_wstring(core);
    const int width = MeasureText(scratch_.Dc(), font_, text).cx;
    DrawText(part, partArea, CoreLabelLeft(look_, width), text);
}

void FaceTexts::DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value)
{
    // Ties go to the even number: 2.5 shows as 2, 3.5 as 4.
    const std::wstring text = std::to_wstring(RoundHalfEven(value));
    const int width = MeasureText(scratch_.Dc(), font_, text).cx;
    DrawText(part, partArea, UsageNumberLeft(look_, width), text);
}
