#pragma once
// The gauge list's pictures put on one view: the dial with its texts, the needle and hub of a
// colour band, the usage number. The main window does this for each of its gauges; the same
// routines serve anything else that shows a gauge.
#include <QImage>
#include <QPoint>

#include "sampling/CoreCounters.h"

class GaugeView;

// The dial, with or without its scale, and the core position at the lower left unless
// coreLabel is negative. Everything drawn on the face before is gone.
void SetDialFace(GaugeView& view, bool withScale, int coreLabel);

// The usage number 0, drawn on the dial itself (no plate under it), as a gauge starts.
void DrawStartingUsageNumber(GaugeView& view);

// The gray needle turned to 60 degrees about its pivot at the dial's foot, and its hub.
void SetStartingNeedle(GaugeView& view);

// The needle and hub pictures of colour band 1, 2 or 3.
void SetBandPictures(GaugeView& view, int band);

// Covers the usage number with the plate (erase), draws value (draw), or both; a face that
// already shows what is asked for is left alone, so a steady load repaints nothing.
void ShowUsageNumber(GaugeView& view, bool erase, bool draw, Percentage value);

// Copies the plate opaque where the usage number lies.
void EraseUsageNumber(QImage& face, const QImage& plate, QPoint origin = {});
// The plate, then the number x on it.
void DrawUsageNumberOnPlate(QImage& face, Percentage x, const QImage& plate, QPoint origin = {});
