#pragma once
// The pixel space the gadget's core works in on Wayland, and the desktop's logical coordinates
// the compositor places surfaces in: the core's pixels are logical pixels times the scale of the
// output that holds the window, so at scale 1 every number is the logical one.
#include <cstdint>
#include <vector>

#include "geometry/Monitors.h"
#include "geometry/PixelRect.h"

// A scale in the quarter steps every platform draws at (1, 1.25, 1.5, ...), never below 1.
double QuarterStepScale(double scale);
// wp_fractional_scale_v1's preferred scale (120ths) in quarter steps.
double ScaleFromFractional(std::uint32_t scale120);

// A logical length or coordinate in the core's pixels at scale, and back, to the nearest whole
// pixel: a logical place survives the trip there and back at any scale of at least 1.
int ToCorePixels(int logical, double scale);
int ToLogical(int corePixels, double scale);
// A logical rectangle in the core's pixels: its edges, so that neighbours stay neighbours.
PixelRect ToCorePixels(const PixelRect& logical, double scale);

// The outputs' logical rectangles as the core's monitors at scale; the first is the primary one.
MonitorSet CoreMonitors(const std::vector<PixelRect>& outputs, double scale);

// The output holding most of a window's logical rectangle (a tie to the earlier one); the
// first output when it lies on none; -1 when there are no outputs.
int OutputHolding(const std::vector<PixelRect>& outputs, const PixelRect& window);

// A layer surface anchored at its output's top-left corner stands at place when its margins are
// these.
struct SurfaceMargins {
    int Left = 0;
    int Top = 0;
    bool operator==(const SurfaceMargins&) const = default;
};
SurfaceMargins MarginsFor(int placeLeft, int placeTop, const PixelRect& output);

// How a buffer of a device size is shown at a scale without the compositor enlarging it: through
// the viewporter (the buffer at scale 1, its logical size given as the destination) where there is
// one, else as the buffer's integer scale when the scale is whole and divides the size; anything
// else is shown at scale 1 (enlarged by the compositor, the only way left).
struct SurfaceScaling {
    int LogicalWidth = 0;
    int LogicalHeight = 0;
    int BufferScale = 1;
    bool Viewport = false;
    bool operator==(const SurfaceScaling&) const = default;
};
SurfaceScaling ScalingFor(int deviceWidth, int deviceHeight, double scale, bool viewporter);
