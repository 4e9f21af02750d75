#pragma once
// Synthetic pictures of the artwork's sizes with shapes whose pixels the tests can predict.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

// 230 x 170 opaque black, with a few coloured blocks where cropping or shifting would show.
QImage MarkedFace();
// 26 x 103: a 4-pixel-wide opaque white spike on the axis x = 13, rows 5 to 102.
QImage SpikeNeedle();
// 44 x 44: an opaque red ring from radius 10.5 to 21.2 about the centre; hole and corners clear.
QImage RingHub();

// Where a point d pixels along the needle's axis lies on the face at the given angle.
QPointF AlongNeedle(float angleDegrees, double d);

// The smallest rectangle holding every pixel of img inside band that differs from black.
QRect InkBox(const QImage& img, const QRect& band);

// The greatest difference of any channel between two pictures of the same size.
int MaxChannelDifference(const QImage& a, const QImage& b);

// Spin the event loop until posted paints have been delivered.
void PumpEvents();
