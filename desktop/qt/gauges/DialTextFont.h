#pragma once
// The dial texts' font as Qt measures and draws it, for the gauges' shared half (which places
// the texts, behaviour/DialTexts.h).
#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include "behaviour/FrontEnd.h"
#include "look/DialTextLook.h"

// The look's font, size in whole pixels, with its smoothing.
QFont DialTextQFont(const DialTextLook& look);

class QtDialTextFont final : public DialTextFont {
public:
    explicit QtDialTextFont(const DialTextLook& look);
    TextExtent Measure(std::string_view text) override;
    void Draw(Picture& part, int left, int top, std::string_view text) override;

private:
    QFont font_;
    QFontMetrics metrics_;
    QColor ink_;
};
