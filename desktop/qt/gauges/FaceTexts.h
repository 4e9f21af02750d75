#pragma once
// The two numbers a gauge can carry, drawn into its own part of the dial face: the core
// position at the lower left and the usage percentage at the lower right. Both stay in the
// face's pixels until the plate covers the usage number or the face is replaced.
//
// Places, font and colour are the screen's dial text look (look/DialTextLook.h). Positions are
// face pixels. A picture that holds only a part of the face says with origin where its pixel
// (0, 0) lies on the face.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include "behaviour/FrontEnd.h"
#include "sampling/CoreCounters.h"

// Core position i, centred in the look's core column.
void DrawCoreLabel(QImage& face, int i, QPoint origin = {});

// x rounded to the nearest integer, ties to even, ending at the look's right edge for it.
void DrawUsageNumber(QImage& face, Percentage x, QPoint origin = {});

// The face pixels that drawing a usage number, or covering it with a plate of that size, may
// touch, whatever the number.
QRect UsageNumberArea(QSize plate);

// The face pixels a core label may touch, whatever the position.
QRect CoreLabelArea();

// The dial texts' font as Qt measures and draws it, for the gauges' shared half (which places
// the texts, behaviour/DialTexts.h).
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
