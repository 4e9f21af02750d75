/*
 * Raises a window by sharing input with the foreground thread just for the switch.
 */
#include "windows/Foreground.h"

void TakeForeground(HWND window)
{
    const DWORD own = ::GetCurrentThreadId();
    const HWND foreground = ::GetForegroundWindow();
    const DWORD foregroundThread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    // A thread cannot be attached to itself, so this case needs no joining.
    if (own == foregroundThread) {
        ::SetForegroundWindow(window);
        return;
    }
    if (!::AttachThreadInput(own, foregroundThread, TRUE)) return;
    ::SetForegroundWindow(window);
    ::BringWindowToTop(window);
    ::AttachThreadInput(own, foregroundThread, FALSE);
}
