/*
 * Hands the arguments and the display straight to RunNativeWayland and returns its status.
 */
#include "desktop/qt/NativeWaylandStart.h"

#include "desktop/wayland/WaylandProgram.h"

int StartNativeWayland(int argc, char** argv, wl_display* display) { return RunNativeWayland(argc, argv, display); }
