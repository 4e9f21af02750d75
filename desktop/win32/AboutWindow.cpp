#include "desktop/win32/AboutWindow.h"

#include <exception>
#include <stdexcept>

#include "app/Product.h"
#include "desktop/win32/MouseButtons.h"
#include "desktop/win32/WindowBasics.h"
#include "windows/ShellPages.h"
#include "windows/WideText.h"
#include "windows/WindowsProcessor.h"

namespace {

bool IsDragSurface(const AboutControl* control)
{
    return !control || control->Look->Kind == AboutControlKind::Picture;
}

}  // namespace

AboutWindow::AboutWindow(HINSTANCE instance)
    : processor_(std::make_unique<WindowsProcessor>()), box_(*this, *processor_), look_(DesignedAboutWindow())
{
    RegisterWindowClass(instance, ClassName, &AboutWindow::Procedure, false);
    // A window of its own rather than one the main window owns: an owned window would follow the
    // main window's minimising, and an owner cannot be made topmost on its own under Wine. As a
    // tool window it has no taskbar button beside the gadget's. Its size waits for its scale.
    window_ = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ClassName, Widen(look_.Caption).c_str(), WS_POPUP, 0,
                                0, look_.ClientWidth, look_.ClientHeight, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error(SystemErrorText(::GetLastError()));
    TakeScale(WindowScale(window_));
}

void AboutWindow::TakeScale(double scale)
{
    scale_ = scale;
    // The controls point into the look: they go first.
    pressed_ = nullptr;
    controls_.reset();
    look_ = LookAtScale(scale).AboutWindow;
    controls_ = std::make_unique<AboutControls>(look_, scale);
    if (lines_) controls_->SetProcessorLines(*lines_);
    ::SetWindowPos(window_, nullptr, 0, 0, look_.ClientWidth, look_.ClientHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.Resize(look_.ClientWidth, look_.ClientHeight);
    Redraw();
}

AboutWindow::~AboutWindow()
{
    DestroyWindowOf(window_);
}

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

void AboutWindow::Redraw()
{
    const bool okDown = pressed_ && pressed_->Look->Kind == AboutControlKind::OkButton && controls_->At(CursorIn(window_)) == pressed_;
    controls_->Draw(surface_, okDown);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void AboutWindow::Press(POINT at)
{
    const AboutControl* control = controls_->At(at);
    pressed_ = control;
    if (IsDragSurface(control)) {
        // Counted in the pressed control's own pixels, as it reports them.
        dragOrigin_ = control ? POINT{control->Box.left, control->Box.top} : POINT{0, 0};
        box_.MousePressed(MouseButton::Left, at.x - dragOrigin_.x, at.y - dragOrigin_.y);
    }
    if (control && control->Look->Kind == AboutControlKind::OkButton) Redraw();
}

void AboutWindow::Release(MouseButton button, POINT at)
{
    box_.MouseReleased(button);
    if (button != MouseButton::Left) return;
    const AboutControl* pressed = pressed_;
    pressed_ = nullptr;
    if (!pressed) return;
    // A click is a press and a release on the same control; sliding off first cancels it.
    const bool click = controls_->At(at) == pressed;
    if (pressed->Look->Kind == AboutControlKind::OkButton) {
        Redraw();
        if (click) box_.OkClicked();
    } else if (pressed->Look->Kind == AboutControlKind::Link && click) {
        box_.LinkClicked(pressed->Look->Link);
    }
}

LRESULT AboutWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetCapture(window_);
        leftHeld_ = true;
        Press(CursorIn(window_));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        const POINT at = CursorIn(window_);
        const AboutControl* control = controls_->At(at);
        if (IsDragSurface(control)) {
            const POINT origin = control ? POINT{control->Box.left, control->Box.top} : POINT{0, 0};
            box_.MousePressed(ButtonOf(message), at.x - origin.x, at.y - origin.y);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const POINT at = CursorIn(window_);
        box_.MouseMoved(at.x - dragOrigin_.x, at.y - dragOrigin_.y);
        if (pressed_ && pressed_->Look->Kind == AboutControlKind::OkButton) Redraw();
        return 0;
    }
    case WM_LBUTTONUP:
        leftHeld_ = false;
        ::ReleaseCapture();
        Release(MouseButton::Left, CursorIn(window_));
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        Release(ButtonOf(message), CursorIn(window_));
        return 0;
    case WM_CAPTURECHANGED:
        // The mouse was taken away: the release will not come here.
        if (leftHeld_ && reinterpret_cast<HWND>(lParam) != window_) {
            leftHeld_ = false;
            pressed_ = nullptr;
            box_.MouseReleased(MouseButton::Left);
            Redraw();
        }
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            const AboutControl* control = controls_->At(CursorIn(window_));
            ::SetCursor(::LoadCursorW(nullptr, control && control->Look->Kind == AboutControlKind::Link ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
        // Escape and Return close it, as OK does.
        if (wParam == VK_ESCAPE) box_.KeyPressed(AboutKey::Escape);
        else if (wParam == VK_RETURN) box_.KeyPressed(AboutKey::Return);
        else box_.KeyPressed(AboutKey::Other);
        return 0;
    case WM_CLOSE:
        box_.CloseRequested();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(window_, &paint);
        surface_.CopyTo(dc, paint.rcPaint);
        ::EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_DPICHANGED: {
        // Moved to a monitor of another density: made again at its scale, at the look's own
        // size, centred where the system suggests.
        const double scale = ScaleForDpi(HIWORD(wParam));
        if (scale == scale_) return 0;
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        TakeScale(scale);
        ::SetWindowPos(window_, nullptr, (suggested.left + suggested.right - look_.ClientWidth) / 2,
                       (suggested.top + suggested.bottom - look_.ClientHeight) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

// --- AboutWindowPort

void AboutWindow::SetProcessorLines(const ProcessorLines& lines)
{
    lines_ = lines;
    controls_->SetProcessorLines(lines);
    Redraw();
}

bool AboutWindow::IsShown() const
{
    return ::IsWindowVisible(window_) != FALSE;
}

void AboutWindow::ShowWindow()
{
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
}

void AboutWindow::HideWindow()
{
    pressed_ = nullptr;
    ::ShowWindow(window_, SW_HIDE);
}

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

PixelRect AboutWindow::OpeningMonitor() const
{
    POINT pointer{};
    ::GetCursorPos(&pointer);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &info))
        return PixelRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const RECT& area = info.rcMonitor;
    return PixelRect{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

bool AboutWindow::StartBrowser(const std::string& address)
{
    return OpenWithShell(address);
}

bool AboutWindow::OpenWithDesktop(const std::string& address)
{
    return OpenWithShellDefault(address);
}

void AboutWindow::ShowError(const std::string& text)
{
    ::MessageBoxW(window_, Widen(text).c_str(), Widen(ProductName).c_str(), MB_OK | MB_ICONERROR);
}
