#pragma once
// The two numbers a gauge can carry, drawn with GDI on its own parts of the dial face: the core
// position centred in the face's left 60 pixels and the usage percentage ending at x 215, both
// with their box's top at y 120, in antialiased 14-point Verdana of grey 152. Positions are face
// pixels; a part is a picture holding the face pixels of its area.
#include "compositor/GaugeBoard.h"
#include "compositor/Picture.h"
#include "desktop/win32/GdiText.h"
#include "desktop/win32/Surface.h"
#include "sampling/CoreCounters.h"

class FaceTexts final : public FaceTextPainter {
public:
    FaceTexts();

    // The face pixels a core label may touch, whatever the position (0 to 63).
    PixelRect CoreLabelArea() const override { return coreLabelArea_; }
    // The face pixels that a usage number (0 to 100) or the plate over it may touch.
    PixelRect UsageNumberArea() const override { return usageNumberArea_; }

    void DrawCoreLabel(Picture& part, const PixelRect& partArea, int core) override;
    // value rounded to the nearest integer, ties to even.
    void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) override;

private:
    void DrawText(Picture& part, const PixelRect& partArea, int x, const std::wstring& text);

    Font font_;
    Surface scratch_;
    int textHeight_ = 0;
    PixelRect coreLabelArea_;
    PixelRect usageNumberArea_;
};
