#pragma once
// The program's way into the native Wayland front-end (desktop/wayland), apart from main() so that
// a build without that front-end still has the X11 program whole.
struct wl_display;

// Runs the gadget as a native Wayland client on display, which it takes over; returns the exit
// status.
int StartNativeWayland(int argc, char** argv, wl_display* display);
