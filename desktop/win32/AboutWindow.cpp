#include "desktop/win32/AboutWindow.h"

#include <exception>
#include <stdexcept>

#include "app/Product.h"
#include "desktop/win32/MouseButtons.h"
#include "desktop/win32/WindowBasics.h"
#include "windows/DesktopMonitors.h"
#include "windows/ShellPages.h"
#include "windows/WideText.h"
#include "windows/WindowsProcessor.h"

AboutWindow::AboutWindow(HINSTANCE instance)
    : processor_(std::make_unique<WindowsProcessor>()),
      // The controls come in the same order at every scale, as the behaviour counts them.
      box_(*this, *processor_, DesignedAboutWindow().Controls),
      look_(DesignedAboutWindow())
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
    controls_.reset();
    look_ = LookAtScale(scale).AboutWindow;
    controls_ = std::make_unique<AboutControls>(look_, scale);
    for (const auto& [control, text] : givenTexts_) controls_->SetText(control, text);
    ::SetWindowPos(
        window_, nullptr, 0, 0, look_.ClientWidth, look_.ClientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.Resize(look_.ClientWidth, look_.ClientHeight);
    Redraw();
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

void AboutWindow::Redraw()
{
    controls_->Draw(surface_, okPressed_);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void AboutWindow::Press(MouseButton button, AboutPress press)
{
    const POINT at = CursorIn(window_);
    box_.PointerPressed(button, press, controls_->IndexAt(at), at.x, at.y);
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
        box_.PointerMoved(controls_->IndexAt(at), at.x, at.y);
        return 0;
    }
    case WM_LBUTTONUP:
        // Let go before the capture, whose loss would otherwise count as the mouse taken away.
        leftHeld_ = false;
        ::ReleaseCapture();
        box_.PointerReleased(MouseButton::Left, controls_->IndexAt(CursorIn(window_)));
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: box_.PointerReleased(ButtonOf(message), controls_->IndexAt(CursorIn(window_))); return 0;
    case WM_CAPTURECHANGED:
        // The mouse was taken away: the release will not come here.
        if (leftHeld_ && reinterpret_cast<HWND>(lParam) != window_) {
            leftHeld_ = false;
            box_.PointerLost();
        }
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            const AboutControl* control = controls_->At(CursorIn(window_));
            const auto kind = control ? std::optional(control->Look->Kind) : std::nullopt;
            ::SetCursor(::LoadCursorW(nullptr, AboutCursorOver(kind) == AboutCursor::Hand ? IDC_HAND : IDC_ARROW));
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
        ::SetWindowPos(window_, nullptr, (suggested.left + suggested.right - look_.ClientWidth) / 2,
            (suggested.top + suggested.bottom - look_.ClientHeight) / 2, 0, 0,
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
    std::erase_if(givenTexts_, [control](const auto& given) { return given.first == control; });
    givenTexts_.emplace_back(control, text);
    controls_->SetText(control, text);
    Redraw();
}

void AboutWindow::ShowOkPressed(bool pressed)
{
    okPressed_ = pressed;
    Redraw();
}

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
