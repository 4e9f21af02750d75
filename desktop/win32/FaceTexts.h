#pragma once
// The two numbers a gauge can carry, drawn with GDI on its own parts of the dial face, placed,
// sized and coloured as the dial texts' look has them, always antialiased. Positions are face
// pixels, at the face's scale; a part is a picture holding the face pixels of its area.
#include "compositor/GaugeBoard.h"
#include "compositor/Picture.h"
#include "desktop/win32/GdiText.h"
#include "desktop/win32/ScreenLook.h"
#include "desktop/win32/Surface.h"
#include "sampling/CoreCounters.h"

class FaceTexts final : public FaceTextPainter {
public:
    // The look at the scale the face pictures are drawn at, and that scale.
    FaceTexts(const DialTextLook& look, double scale);

    // The face pixels a core label may touch, whatever the position (0 to 63).
    PixelRect CoreLabelArea() const override { return coreLabelArea_; }
    // The face pixels that a usage number (0 to 100) or the plate over it may touch.
    PixelRect UsageNumberArea() const override { return usageNumberArea_; }

    void DrawCoreLabel(Picture& part, const PixelRect& partArea, int core) override;
    // value rounded to the nearest integer, ties to even.
    void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) override;

private:
    void DrawText(Picture& part, const PixelRect& partArea, int x, const std::wstring& text);

    DialTextLook look_;
    Font font_;
    PixelRect face_;
    Surface scratch_;
    PixelRect coreLabelArea_;
    PixelRect usageNumberArea_;
};
