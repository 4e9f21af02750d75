#pragma once
// What the gadget asks of the gauges on screen: the gauges' half of the desktop. The gadget says
// what each gauge shows; GaugePresenter (behaviour/GaugePresenter.h) carries it out for every
// front-end, and the tests record it.
#include "geometry/PixelRect.h"
#include "sampling/CoreCounters.h"

class GaugeDisplay {
public:
    virtual ~GaugeDisplay() = default;

    // Gauges are numbered 0 … count − 1; positions are dial-face pixels.
    virtual void CreateGauges(int count) = 0;
    // A fresh face: the dial with or without its scale, the core label unless coreLabel is
    // negative, and with startingUsage the number 0 drawn straight on the dial. The needle is the
    // gray one at 60 degrees with its hub.
    virtual void BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage) = 0;
    // The dial and label drawn anew; whatever was drawn on the face before is gone.
    virtual void RedrawGaugeFace(int gauge, bool withScale, int coreLabel) = 0;
    virtual void PlaceGauge(int gauge, const PixelRect& cell, double scale) = 0;
    // The needle turned to angle (degrees, counter-clockwise positive); when bandChanged the needle
    // and hub first take the pictures of band 1 (gray), 2 (orange) or 3 (red).
    virtual void ShowNeedle(int gauge, float angle, int band, bool bandChanged) = 0;
    // erase puts the plate over the usage number; draw writes value's number with the plate under it.
    virtual void ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value) = 0;
    // Brackets one frame's gauge changes, so that they reach the screen together.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
};
