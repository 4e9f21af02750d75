#pragma once
// Whether the window manager has minimised (iconified) a top-level X window: the state it keeps
// in the window's WM_STATE property, on the connection the caller gives.
//
// A program only asks for the iconic state; a window manager without one (i3) leaves the window
// on show and its WM_STATE as it was, and so does a display with no window manager at all.
#include <cstdint>

struct xcb_connection_t;

// False when the window manager has not iconified the window, or there is none, or the server
// cannot say.
bool WindowIsIconic(xcb_connection_t* connection, std::uint32_t window);
