#pragma once
// The two numbers a gauge can carry, drawn into its own part of the dial face: the core
// position at the lower left and the usage percentage at the lower right. Both stay in the
// face's pixels until the plate covers the usage number or the face is replaced.
//
// Places, font and colour are the screen's dial text look (look/DialTextLook.h). Positions are
// face pixels. A picture that holds only a part of the face says with origin where its pixel
// (0, 0) lies on the face.
#include <QImage>
#include <QRect>

#include "compositor/GaugeBoard.h"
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

// The same, for the gauges the compositor puts together: on their own parts of the face.
class QtFaceTexts final : public FaceTextPainter {
public:
    explicit QtFaceTexts(QSize plate);
    PixelRect CoreLabelArea() const override { return coreLabelArea_; }
    PixelRect UsageNumberArea() const override { return usageNumberArea_; }
    void DrawCoreLabel(Picture& part, const PixelRect& partArea, int core) override;
    void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) override;

private:
    PixelRect coreLabelArea_;
    PixelRect usageNumberArea_;
};
