#pragma once
// Asks the Wayland compositor of the session, if there is one, whether it offers layer-shell:
// one connection and one round trip of its registry. A connection to a compositor that offers it
// is kept for the native front-end, which takes it over instead of connecting a second time.
#include <memory>

#include "app/PlatformChoice.h"

struct wl_display;

struct WaylandDisconnect {
    void operator()(wl_display* display) const;
};
using WaylandConnection = std::unique_ptr<wl_display, WaylandDisconnect>;

struct WaylandProbe {
    WaylandFacts Facts;
    // Held when the compositor offers layer-shell; null otherwise.
    WaylandConnection Connection;
};

// Connects as wl_display_connect does by itself: $WAYLAND_DISPLAY (or the socket $WAYLAND_SOCKET
// hands over), else the default socket in $XDG_RUNTIME_DIR.
WaylandProbe ProbeWaylandCompositor();
