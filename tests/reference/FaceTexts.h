#pragma once
// The two numbers a gauge can carry, as the Qt views drew them into the dial face before the
// gauges' shared half placed them: the core position at the lower left and the usage percentage
// at the lower right, in the screen's dial text look. The program's texts are held against these.
// Positions are face pixels. A picture that holds only a part of the face says with origin where
// its pixel (0, 0) lies on the face.
#include <QImage>
#include <QRect>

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
