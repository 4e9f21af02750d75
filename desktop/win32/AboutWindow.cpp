#include "desktop/win32/AboutWindow.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/Product.h"
#include "desktop/win32/Artwork.h"
#include "desktop/win32/MouseButtons.h"
#include "desktop/win32/WindowBasics.h"
#include "windows/DesktopMonitors.h"
#include "windows/ShellPages.h"
#include "windows/WideText.h"
#include "windows/WindowsProcessor.h"

AboutWindow::AboutWindow(HINSTANCE instance)
    : processor_(std::make_unique<WindowsProcessor>()),
      drawing_(DesignedAboutWindow(), fonts_, ProgramArtwork()),
      // The controls come in the same order at every scale, as the behaviour counts them.
      box_(*this, *processor_, DesignedAboutWindow().Controls)
{
    RegisterWindowClass(instance, ClassName, &AboutWindow::Procedure, false);
    // A window of its own rather than one the main window owns: an owned window would follow the
    // main window's minimising, and an owner cannot be made topmost on its own under Wine. As a
    // tool window it has no taskbar button beside the gadget's. Its size waits for its scale.
    const AboutWindowLook& look = drawing_.Look();
    window_ = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ClassName, Widen(look.Caption).c_str(), WS_POPUP, 0,
        0, look.ClientWidth, look.ClientHeight, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error(SystemErrorText(::GetLastError()));
    TakeScale(WindowScale(window_));
}

void AboutWindow::TakeScale(double scale)
{
    scale_ = scale;
    drawing_.TakeLook(LookAtScale(scale).AboutWindow);
    const Picture& pixels = drawing_.Pixels();
    ::SetWindowPos(window_, nullptr, 0, 0, pixels.Width(), pixels.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.Resize(pixels.Width(), pixels.Height());
    ShowPicture(pixels.Rect());
}

AboutWindow::~AboutWindow() { DestroyWindowOf(window_); }

LRESULT CALLBACK AboutWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = WindowObject<AboutWindow>(window, message, lParam);
    if (!self || !self->window_) return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->Handle(message, wParam, lParam);
    } catch (const std::exception& error) {
        ::MessageBoxW(window, Widen(error.what()).c_str(), Widen(ProductName).c_str(), MB_OK | MB_ICONERROR);
    }
    return 0;
}

void AboutWindow::ShowPicture(const PixelRect& area)
{
    if (area.Width <= 0 || area.Height <= 0) return;
    const Picture& pixels = drawing_.Pixels();
    for (int y = area.Top; y < area.Top + area.Height; ++y)
        std::copy_n(pixels.Row(y) + area.Left, area.Width,
            surface_.Pixels() + static_cast<std::ptrdiff_t>(y) * surface_.Width() + area.Left);
    const RECT changed = ToRect(area);
    ::InvalidateRect(window_, &changed, FALSE);
}

void AboutWindow::ReleaseAt(MouseButton button)
{
    const POINT at = CursorIn(window_);
    box_.PointerReleased(button, drawing_.ControlAt(at.x, at.y));
}

void AboutWindow::Press(MouseButton button, AboutPress press)
{
    const POINT at = CursorIn(window_);
    box_.PointerPressed(button, press, drawing_.ControlAt(at.x, at.y), at.x, at.y);
}

LRESULT AboutWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Held until the release, so moves and the release come here wherever the pointer goes.
        ::SetCapture(window_);
        leftHeld_ = true;
        Press(MouseButton::Left, message == WM_LBUTTONDBLCLK ? AboutPress::Double : AboutPress::Single);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Press(ButtonOf(message), AboutPress::Single); return 0;
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: Press(ButtonOf(message), AboutPress::Double); return 0;
    case WM_MOUSEMOVE: {
        const POINT at = CursorIn(window_);
        box_.PointerMoved(drawing_.ControlAt(at.x, at.y), at.x, at.y);
        return 0;
    }
    case WM_LBUTTONUP:
        // Let go before the capture, whose loss would otherwise count as the mouse taken away.
        leftHeld_ = false;
        ::ReleaseCapture();
        ReleaseAt(MouseButton::Left);
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: ReleaseAt(ButtonOf(message)); return 0;
    case WM_CAPTURECHANGED:
        // The mouse was taken away: the release will not come here.
        if (leftHeld_ && reinterpret_cast<HWND>(lParam) != window_) {
            leftHeld_ = false;
            box_.PointerLost();
        }
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            const POINT at = CursorIn(window_);
            ::SetCursor(
                ::LoadCursorW(nullptr, drawing_.CursorAt(at.x, at.y) == AboutCursor::Hand ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
        // Escape and Return close it, as OK does.
        if (wParam == VK_ESCAPE)
            box_.KeyPressed(AboutKey::Escape);
        else if (wParam == VK_RETURN)
            box_.KeyPressed(AboutKey::Return);
        else
            box_.KeyPressed(AboutKey::Other);
        return 0;
    case WM_CLOSE: box_.CloseRequested(); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(window_, &paint);
        surface_.CopyTo(dc, paint.rcPaint);
        ::EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_DPICHANGED: {
        // Moved to a monitor of another density: made again at its scale, at the look's own
        // size, centred where the system suggests.
        const double scale = ScaleForDpi(HIWORD(wParam));
        if (scale == scale_) return 0;
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        TakeScale(scale);
        ::SetWindowPos(window_, nullptr, (suggested.left + suggested.right - drawing_.Pixels().Width()) / 2,
            (suggested.top + suggested.bottom - drawing_.Pixels().Height()) / 2, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default: break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

// --- AboutWindowPort

void AboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    ShowPicture(drawing_.SetLabelText(control, text));
}

void AboutWindow::ShowOkPressed(bool pressed) { ShowPicture(drawing_.ShowOkPressed(pressed)); }

bool AboutWindow::IsShown() const { return ::IsWindowVisible(window_) != FALSE; }

void AboutWindow::ShowWindow()
{
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
}

void AboutWindow::HideWindow() { ::ShowWindow(window_, SW_HIDE); }

void AboutWindow::RaiseWindow()
{
    ::SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(window_);
}

PixelRect AboutWindow::Frame() const
{
    RECT rect{};
    ::GetWindowRect(window_, &rect);
    return PixelRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void AboutWindow::MoveTo(WindowPosition position)
{
    ::SetWindowPos(window_, nullptr, position.Left, position.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MonitorSet AboutWindow::Monitors() const { return DesktopMonitors(); }

WindowPosition AboutWindow::Pointer() const
{
    POINT pointer{};
    ::GetCursorPos(&pointer);
    return {pointer.x, pointer.y};
}

bool AboutWindow::StartBrowser(const std::string& address) { return OpenWithShell(address); }

bool AboutWindow::OpenWithDesktop(const std::string& address) { return OpenWithShellDefault(address); }

void AboutWindow::ShowError(const std::string& text)
{
    ::MessageBoxW(window_, Widen(text).c_str(), Widen(ProductName).c_str(), MB_OK | MB_ICONERROR);
}
