#pragma once
// Bringing a window of this program in front of the one the user works in.
#include "windows/Win32.h"

// The system lets only the thread in front hand the foreground on; this thread joins that one's
// input for the moment of the switch. Nothing happens where the system refuses even that.
void TakeForeground(HWND window);
