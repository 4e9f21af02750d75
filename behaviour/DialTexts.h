#pragma once
// The two numbers a gauge carries on its dial face, placed as the dial texts' look says: the
// core position centred in the core column, the usage figure ending at the look's right edge,
// and the face pixels each may touch, measured in the front-end's font and kept to the face.
// The front-end's TextFont only measures and draws.
#include <memory>

#include "behaviour/FrontEnd.h"
#include "compositor/GaugeBoard.h"
#include "look/DialTextLook.h"

class DialTexts final : public FaceTextPainter {
public:
    // The look and the face at the scale the face pictures are drawn at; the plate is where the
    // board puts the plate picture over the usage figure (face pixels).
    DialTexts(const DialTextLook& look, const DialGeometry& face, std::unique_ptr<TextFont> font);

    PixelRect CoreLabelArea() const override { return coreLabelArea_; }
    PixelRect UsageNumberArea() const override { return usageNumberArea_; }
    void DrawCoreLabel(Picture& part, const PixelRect& partArea, int core) override;
    void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) override;

private:
    DialTextLook look_;
    std::unique_ptr<TextFont> font_;
    PixelRect coreLabelArea_;
    PixelRect usageNumberArea_;
};
