// A build made without the native Wayland front-end: the compositor's connection is closed, and
// the user is told how to run this build instead.
#include "desktop/qt/NativeWaylandStart.h"

#include <wayland-client.h>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/Product.h"

int StartNativeWayland(int, char**, wl_display* display)
{
    wl_display_disconnect(display);
    std::fprintf(stderr, "%s\n",
        LogLine("this build has no native Wayland front-end; start it with --platform=x11 (XWayland)").c_str());
    return ExitCannotStart;
}
