#pragma once
// The two numbers a gauge can carry, drawn into its own part of the dial face: the core
// position at the lower left and the usage percentage at the lower right. Both stay in the
// face's pixels until the plate covers the usage number or the face is replaced.
//
// Positions are face pixels. A picture that holds only a part of the face says with origin
// where its pixel (0, 0) lies on the face.
#include <QImage>
#include <QRect>

#include "sampling/CoreCounters.h"

// Core position i, centred in the face's left 60 pixels, text top at y 120.
void DrawCoreLabel(QImage& face, int i, QPoint origin = {});

// x rounded to the nearest integer, ties to even, right edge at x 215, text top at y 120.
// withPlate first erases the number drawn before.
void DrawUsageNumber(QImage& face, Extended x, bool withPlate, const QImage& plate, QPoint origin = {});

// Copies the plate opaque at (161, 122), where the usage number lies.
void EraseUsageNumber(QImage& face, const QImage& plate, QPoint origin = {});

// The face pixels that erasing or drawing a usage number may touch, whatever the number: all a
// view has to repaint after one.
QRect UsageNumberArea(const QImage& plate);

// The face pixels a core label may touch, whatever the position.
QRect CoreLabelArea();
