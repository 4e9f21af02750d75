#pragma once
// What each of the front-end's windows is built on: its class, the object behind its handle, and
// where the pointer is for the message in hand.
#include "windows/Win32.h"

// Registers the class unless it is already. Double-clicks come as messages of their own (the main
// window minimises on one; to the About window a second press is still a press), the pointer is
// the arrow and there is no background brush: every pixel comes from the window's own surface. A
// window with a taskbar button shows the program's icon.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, bool programIcon);

// The object a window procedure serves, given as CreateWindowExW's last argument and kept with
// the window from its first message on; null once the object has let go of the window.
template <class Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Destroys the window after its object lets go of it: what the destruction still sends goes to
// the system's own handling. Nothing when there is no window.
void DestroyWindowOf(HWND window);

// Where the pointer was when the message in hand left the queue, taken against where the window
// is now: while the window moves, the message's own point is against where it was, and the
// difference would make a drag shake.
POINT CursorIn(HWND window);
