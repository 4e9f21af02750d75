#pragma once
// The gadget as a native Wayland client: its windows are layer surfaces on a wayland-client
// connection of its own; Qt runs only the event loop, the fonts and the error dialogs.
struct wl_display;

// Runs the program on the compositor at `display` (connected, offering zwlr_layer_shell_v1)
// until it ends; returns its exit status. Takes the connection over.
int RunNativeWayland(int argc, char** argv, wl_display* display);
