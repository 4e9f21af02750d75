#pragma once
// The desktop's monitors as the system lists them, in screen pixels.
#include "geometry/Monitors.h"
#include "windows/Win32.h"

// Every monitor's whole area and which one is the primary; a system that lists none gives the
// primary screen's size at the origin.
MonitorSet DesktopMonitors();

// A window's place and size on the screen; a minimised window's is the one it comes back to.
PixelRect WindowFrame(HWND window);

// The scale (device pixels per logical pixel) of a window: its own monitor's dots per inch where
// Windows tells them per window (10 from 1607 on), otherwise the system's, through
// DesktopScaleForDpi. Without a window, the system's.
double WindowScale(HWND window);
// The scale of a dots-per-inch value as WM_DPICHANGED gives it.
double ScaleForDpi(UINT dpi);
