#pragma once
// The button a Windows mouse message is about, as the gadget's dragging rules name them.
#include "interaction/Dragging.h"
#include "windows/Win32.h"

inline MouseButton ButtonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}
