#pragma once
// A text font as Qt measures and draws it: the dial texts' for the gauges' shared half (which
// places them, behaviour/DialTexts.h), and the About window's texts (behaviour/DrawnAboutWindow.h).
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPointF>

#include "behaviour/FrontEnd.h"
#include "look/DialTextLook.h"

// The look's font, size in whole pixels, with its smoothing.
QFont TextQFont(const TextLook& look);
QFont DialTextQFont(const DialTextLook& look);

class QtTextFont final : public TextFont {
public:
    // A window's text (asLabel) measures as a Qt label of it is sized: its line's bounding box
    // rounded out to whole pixels.
    QtTextFont(const TextLook& look, bool asLabel);
    explicit QtTextFont(const DialTextLook& look);
    TextExtent Measure(std::string_view text) override;
    void Draw(Picture& part, int left, int top, std::string_view text) override;
    ExactTextExtent MeasureExact(std::string_view text) override;
    void DrawAt(Picture& part, PointF corner, std::string_view text) override;

private:
    // The text's baseline starting at baseline, part pixels.
    void Paint(Picture& part, QPointF baseline, std::string_view text);

    QFont font_;
    QFontMetrics metrics_;
    QFontMetricsF exactMetrics_;
    QColor ink_;
    bool asLabel_ = false;
};

// Qt's fonts for the windows the core draws.
class QtTextFonts final : public TextFonts {
public:
    std::unique_ptr<TextFont> FontFor(const TextLook& look) override
    {
        return std::make_unique<QtTextFont>(look, /*asLabel=*/true);
    }
};
