#pragma once
// A top-level window's place on the screen as the X server has it, and a request to move it,
// on the connection the caller gives (the toolkit's own, so that the request keeps its order
// among the toolkit's moves).
//
// A window manager may put its own frame, not the window, at the place a window asked for when
// it maps it: i3 frames a floating window with a border and a title there, then takes them away
// for a window that wants no decorations and leaves the window where they had pushed it. It
// says so in a notice that comes after the window has been shown, so the place is read from the
// server as soon as the window can be seen, and asked for again when it differs.
#include <cstdint>
#include <optional>

struct xcb_connection_t;

struct ScreenPlace {
    int Left = 0;
    int Top = 0;
};

// The window's top-left corner in its root window's coordinates; empty when the server cannot
// say (the window is gone, the connection is broken).
std::optional<ScreenPlace> WindowPlaceOnScreen(xcb_connection_t* connection, std::uint32_t window);

// Asks for the window's top-left corner at the place given; the window manager decides, as it
// does for every move. Returns at once.
void RequestWindowPlace(xcb_connection_t* connection, std::uint32_t window, ScreenPlace place);
