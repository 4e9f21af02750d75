#pragma once
// The gadget on the native Wayland path beside the X11 path: the same case run on each in turn,
// runs times, every run a fresh process, and one table of the medians and ranges, the Wayland
// side's client + compositor against the X11 side's client + X server.

// Runs inside display_bench, whose --case (X11, $DISPLAY) and --case --wayland ($WAYLAND_DISPLAY)
// run the two sides. Returns 0 when every run gave its figures.
int RunWaylandTable(int runs, double warmupSeconds, double measuredSeconds);
