#pragma once
// A text font as GDI measures and draws it: the dial texts' on the gauges' own parts of the face
// (where they go is the gauges' shared half's, behaviour/DialTexts.h), and the About window's
// texts (behaviour/DrawnAboutWindow.h).
#include <string>

#include "behaviour/FrontEnd.h"
#include "look/DialTextLook.h"
#include "windows/DibSurface.h"
#include "windows/GdiText.h"

class GdiTextFont final : public TextFont {
public:
    // The look at the scale the face pictures are drawn at; a part is at most faceWidth x
    // faceHeight.
    GdiTextFont(const DialTextLook& look, int faceWidth, int faceHeight);
    // A part of any size.
    explicit GdiTextFont(const TextLook& look);

    TextExtent Measure(std::string_view text) override;
    void Draw(Picture& part, int left, int top, std::string_view text) override;

private:
    Font font_;
    COLORREF ink_;
    DibSurface scratch_;
};

// GDI's fonts for the windows the core draws.
class GdiTextFonts final : public TextFonts {
public:
    std::unique_ptr<TextFont> FontFor(const TextLook& look) override { return std::make_unique<GdiTextFont>(look); }
};
