#pragma once
// The display benchmark's case on the native Wayland path: the main window as a layer surface on a
// connection of its own to the compositor at $WAYLAND_DISPLAY.
#include "bench/DisplayCase.h"

// Runs the real Wayland main window in this process for warm-up plus measured seconds. The
// result's XServerPercent is the compositor's (the process at the other end of the connection),
// Frames the buffers handed to it while measured. Needs a QApplication; throws
// std::runtime_error when no compositor with a layer shell answers, or when the window does not
// start or the compositor goes away during the run.
DisplayResult RunWaylandDisplayCase(const DisplayCase& which, double warmupSeconds, double measuredSeconds);
