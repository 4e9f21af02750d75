#pragma once
// The dial texts' font as GDI measures and draws it, always antialiased as the look asks, on
// the gauges' own parts of the face; where the texts go is the gauges' shared half's
// (behaviour/DialTexts.h).
#include <string>

#include "behaviour/FrontEnd.h"
#include "look/DialTextLook.h"
#include "windows/DibSurface.h"
#include "windows/GdiText.h"

class GdiDialTextFont final : public DialTextFont {
public:
    // The look at the scale the face pictures are drawn at; a part is at most faceWidth x
    // faceHeight.
    GdiDialTextFont(const DialTextLook& look, int faceWidth, int faceHeight);

    TextExtent Measure(std::string_view text) override;
    void Draw(Picture& part, int left, int top, std::string_view text) override;

private:
    Font font_;
    COLORREF ink_;
    DibSurface scratch_;
};
