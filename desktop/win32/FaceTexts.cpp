#include "desktop/win32/FaceTexts.h"

#include <algorithm>
#include <string>

#include "gauge/Rounding.h"
#include "resources/ArtworkManifest.h"

namespace {

constexpr int TextTop = DialHeight - 50;
constexpr int LabelColumnWidth = 60;
constexpr int UsageRightEdge = DialWidth - 15;
constexpr int PlateWidth = 60;
constexpr int PlateHeight = 20;
const COLORREF TextColour = RGB(152, 152, 152);
// Antialiased edges and glyphs that reach past their advance stay inside a part's area.
constexpr int Margin = 3;

FontChoice FaceFont()
{
    FontChoice choice;
    choice.Face = L"Verdana";
    choice.PixelHeight = PointsToPixels(14);
    // Greyscale smoothing: the text is grey, and colour fringes would show on black.
    choice.Antialiased = true;
    return choice;
}

}  // namespace

FaceTexts::FaceTexts() : font_(FaceFont())
{
    scratch_.Resize(DialWidth, DialHeight);
    const SIZE widest = MeasureText(scratch_.Dc(), font_, L"100");
    textHeight_ = widest.cy;
    coreLabelArea_ = PixelRect{0, TextTop - Margin, LabelColumnWidth, textHeight_ + 2 * Margin};
    const PixelRect number{UsageRightEdge - widest.cx - Margin, TextTop - Margin, widest.cx + 2 * Margin,
                           textHeight_ + 2 * Margin};
    usageNumberArea_ = number.United(PixelRect{ReadoutPlateLeft, ReadoutPlateTop, PlateWidth, PlateHeight})
                           .Intersected(PixelRect{0, 0, DialWidth, DialHeight});
}

void FaceTexts::DrawText(Picture& part, const PixelRect& partArea, int x, const std::wstring& text)
{
    // The part's pixels go through a DIB, where GDI can draw on them, and come back. The face is
    // opaque everywhere, and so is every pixel that comes back.
    const int width = std::min(part.Width(), scratch_.Width());
    const int height = std::min(part.Height(), scratch_.Height());
    std::uint32_t* pixels = scratch_.Pixels();
    for (int y = 0; y < height; ++y) std::copy_n(part.Row(y), width, pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width());
    ::GdiFlush();
    DrawTextAt(scratch_.Dc(), font_, TextColour, x - partArea.Left, TextTop - partArea.Top, text);
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * scratch_.Width();
        std::uint32_t* to = part.Row(y);
        for (int i = 0; i < width; ++i) to[i] = from[i] | 0xFF000000u;
    }
}

void FaceTexts::DrawCoreLabel(Picture& part, const PixelRect& partArea, int core)
{
    const std::wstring text = std::to_wstring(core);
    const int width = MeasureText(scratch_.Dc(), font_, text).cx;
    DrawText(part, partArea, (LabelColumnWidth - width) / 2, text);
}

void FaceTexts::DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value)
{
    const std::wstring text = std::to_wstring(RoundHalfEven(value));
    const int width = MeasureText(scratch_.Dc(), font_, text).cx;
    DrawText(part, partArea, UsageRightEdge - width, text);
}
