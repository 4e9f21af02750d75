// The gadget on the native Wayland path, whatever the program's own choice of path would be: the
// real-compositor tests start it through this, on $WAYLAND_DISPLAY.
#include <wayland-client.h>

#include <cstdio>

#include "desktop/wayland/WaylandProgram.h"
#include "linux/wayland/WaylandConnection.h"

int main(int argc, char** argv)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland compositor to connect to\n");
        return 1;
    }
    if (!WaylandConnection::OffersLayerShell(display)) {
        std::fprintf(stderr, "the Wayland compositor offers no layer shell\n");
        wl_display_disconnect(display);
        return 1;
    }
    return RunNativeWayland(argc, argv, display);
}
