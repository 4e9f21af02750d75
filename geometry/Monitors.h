#pragma once
// The desktop's monitors, each a rectangle in device pixels in the coordinates the window moves
// in, and which of them is the primary one. The window's own screen is the monitor holding most
// of it: the one whose size the layout fits and whose edges it snaps to first.
#include <optional>
#include <vector>

#include "geometry/PixelRect.h"

struct MonitorSet {
    std::vector<PixelRect> Areas;
    int Primary = 0;  // index into Areas
};

// An empty rectangle when the set holds no monitor or names none as primary.
PixelRect PrimaryArea(const MonitorSet& monitors);

// The monitor sharing the largest area with the window. A tie goes to the primary monitor, then
// to the first in the list; a window on no monitor at all belongs to the primary one.
PixelRect MonitorHolding(const MonitorSet& monitors, const PixelRect& window);

// The monitor the pixel at x, y lies on (the primary one when monitors overlap there), or none.
std::optional<PixelRect> MonitorAt(const MonitorSet& monitors, int x, int y);

// Whether every pixel of the window lies on some monitor: monitors of different sizes leave
// holes in the rectangle around them all.
bool WhollyOnMonitors(const MonitorSet& monitors, const PixelRect& window);

// The smallest rectangle around every monitor.
PixelRect MonitorBounds(const MonitorSet& monitors);
