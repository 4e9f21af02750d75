#pragma once
// The desktop's monitors as the system lists them, in screen pixels.
#include "geometry/Monitors.h"

// Every monitor's whole area and which one is the primary; a system that lists none gives the
// primary screen's size at the origin.
MonitorSet DesktopMonitors();
