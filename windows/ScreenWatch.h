#pragma once
// Whether the screen itself can be seen: the session locked or the display switched off hides the
// gauges as surely as a minimised window. The system tells a window that asks: the session's
// changes (WM_WTSSESSION_CHANGE) and the console display's state (WM_POWERBROADCAST). A request
// the system refuses, or one an older system lacks, leaves that reason out: the gauges are then
// drawn as before.
#include "windows/Win32.h"

class ScreenWatch {
public:
    ScreenWatch() = default;
    ~ScreenWatch() { Stop(); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Asks for both kinds of news for the window. The display's present state may come at once,
    // so the watch is there to take it before this is called.
    void Watch(HWND window);
    // No more news; called while the window is still there.
    void Stop();

    // Takes the news a message carries about the session or the display; true when it changed
    // whether the screen can be seen.
    bool Take(UINT message, WPARAM wParam, LPARAM lParam);
    // Locked, or the display off. A dimmed display is still seen.
    bool ScreenHidden() const { return locked_ || displayOff_; }

private:
    HWND window_ = nullptr;
    HMODULE sessionLibrary_ = nullptr;
    void* displayNotification_ = nullptr;
    bool sessionRegistered_ = false;
    bool locked_ = false;
    bool displayOff_ = false;
};
