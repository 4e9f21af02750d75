// The main window's input: the popup menu, and the mouse and keys that drag the window. Every
// press, move and release is handed to the gadget as it comes, in the window's own pixels.
#include "desktop/win32/MainWindow.h"

#include <windowsx.h>

#include "desktop/win32/MouseButtons.h"
#include "desktop/win32/WindowBasics.h"

namespace {

ModifierKeys HeldKeys()
{
    // The state after the message that brought us here, as the gadget wants it.
    return ModifierKeys{(::GetKeyState(VK_SHIFT) & 0x8000) != 0, (::GetKeyState(VK_MENU) & 0x8000) != 0,
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0};
}

}  // namespace

bool MainWindow::IsBareBackground(POINT at) const
{
    const RECT panel = panel_.Area();
    if (::PtInRect(&panel, at)) return false;
    return !gauges_.Board().IsOnGauge(at.x, at.y);
}

void MainWindow::OpenMenu(LPARAM at)
{
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // From the keyboard (the menu key, Shift+F10) the menu opens at the window's corner.
    if (point.x == -1 && point.y == -1) {
        RECT window{};
        ::GetWindowRect(window_, &window);
        point = POINT{window.left, window.top};
    }
    if (const auto item = menu_.Track(window_, point)) gadget_->MenuChosen(*item);
}

bool MainWindow::HandleInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT at = CursorIn(window_);
        // The window keeps the mouse until the release, wherever the pointer goes meanwhile.
        ::SetCapture(window_);
        leftHeld_ = true;
        gadget_->MousePressed(MouseButton::Left, at.x, at.y);
        if (message == WM_LBUTTONDBLCLK && IsBareBackground(at)) gadget_->BackgroundDoubleClicked();
        return true;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        const POINT at = CursorIn(window_);
        gadget_->MousePressed(ButtonOf(message), at.x, at.y);
        return true;
    }
    case WM_MOUSEMOVE: {
        const POINT at = CursorIn(window_);
        gadget_->MouseMoved(at.x, at.y);
        return true;
    }
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
        gadget_->MouseReleased();
        if (message == WM_LBUTTONUP) {
            leftHeld_ = false;
            ::ReleaseCapture();
        }
        return true;
    case WM_RBUTTONUP:
        gadget_->MouseReleased();
        // The system turns the right button's release into WM_CONTEXTMENU.
        result = ::DefWindowProcW(window_, message, wParam, lParam);
        return true;
    case WM_CAPTURECHANGED:
        // The mouse was taken away during a drag: its release will never come here.
        if (leftHeld_ && reinterpret_cast<HWND>(lParam) != window_) {
            leftHeld_ = false;
            gadget_->MouseReleased();
        }
        return true;
    case WM_CONTEXTMENU: OpenMenu(lParam); return true;
    case WM_KEYDOWN:
    case WM_KEYUP: gadget_->KeysChanged(HeldKeys()); return true;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        gadget_->KeysChanged(HeldKeys());
        // Alt+F4 and the like still reach the system, which turns them into close requests.
        result = ::DefWindowProcW(window_, message, wParam, lParam);
        return true;
    default: return false;
    }
}
