// The main window in its first layout, as its look describes it (what shows when the gauges cannot
// run), its message procedure, and the Desktop calls that concern the
// window itself.
#include "desktop/win32/MainWindow.h"

#include <exception>
#include <stdexcept>

#include "app/Product.h"
#include "desktop/win32/AboutWindow.h"
#include "desktop/win32/Artwork.h"
#include "desktop/win32/WindowBasics.h"
#include "windows/DesktopMonitors.h"
#include "windows/ErrorLog.h"
#include "windows/Foreground.h"
#include "windows/ShellPages.h"
#include "windows/WideText.h"

MainWindow::MainWindow(HINSTANCE instance, SystemPorts ports)
    : scale_(WindowScale(nullptr)),
      look_(LookAtScale(scale_)),
      gauges_(*this, EmbeddedArtwork()),
      panel_(look_.MainWindow, scale_),
      reports_(Widen(ProductName))
{
    RegisterWindowClass(instance, ClassName, &MainWindow::Procedure, true);
    const MainWindowLook& look = look_.MainWindow;
    const WindowLayout designed = DesignedWindowLayout(look);
    // Borderless with a taskbar button. The system menu and the minimise box are not drawn on a
    // window without a caption; they let the taskbar minimise and restore it.
    window_ = ::CreateWindowExW(WS_EX_APPWINDOW, ClassName, Widen(look.Caption).c_str(),
        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, look.Frame.Left, look.Frame.Top, designed.WindowWidth,
        designed.WindowHeight, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error(SystemErrorText(::GetLastError()));
    reports_.SetOwner(window_);
    // The system's scale was a guess: the monitor the window landed on may have its own.
    const double own = WindowScale(window_);
    if (own != scale_) {
        scale_ = own;
        look_ = LookAtScale(own);
        panel_.LookChanged(own);
    }
    ShowDesignedLayout();
    gadget_ = std::make_unique<Gadget>(static_cast<Desktop&>(*this), std::move(ports));
    // Once the gadget exists, as the display's state is told at once and must not be lost.
    screen_.Watch(window_);
}

void MainWindow::ShowDesignedLayout()
{
    // What shows when no gauges are made.
    const WindowLayout designed = DesignedWindowLayout(look_.MainWindow);
    ::SetWindowPos(window_, nullptr, 0, 0, designed.WindowWidth, designed.WindowHeight,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.Resize(designed.WindowWidth, designed.WindowHeight);
    gridHeight_ = designed.TitlePanel.Top;
    panel_.SetLayout(designed);
    panel_.Draw(surface_);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void MainWindow::ScaleChanged(double scale, const RECT& suggested)
{
    if (scale == scale_) return;  // a density of the same quarter step: nothing looks different
    scale_ = scale;
    look_ = LookAtScale(scale);
    panel_.LookChanged(scale);
    const PixelRect where{
        suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top};
    if (!laidOut_) {
        ShowDesignedLayout();
        MoveWindow(where.Left, where.Top);
    }
    gadget_->ScaleChanged(where);
}

MainWindow::~MainWindow()
{
    screen_.Stop();  // while the window is still there
    gadget_.reset();
    DestroyWindowOf(window_);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = WindowObject<MainWindow>(window, message, lParam);
    // Nothing is handled until the gadget exists; nothing may leave through the system's code.
    if (!self || !self->gadget_) return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->Handle(message, wParam, lParam);
    } catch (const std::exception& error) {
        self->reports_.Post(Widen(error.what()));
    } catch (...) {
        self->reports_.Post(L"Unknown error");
    }
    return 0;
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleInput(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
        if (wParam != FrameTimerId) break;
        gadget_->FrameTimerFired();
        return 0;
    case ErrorReports::ShowMessage: reports_.ShowWaiting(); return 0;
    case RenderMessage: gauges_.ShowPending(); return 0;
    // Every close request is the program's to carry out: the window is not closed by it.
    case WM_CLOSE: gadget_->CloseRequested(CloseReason::WindowManager); return 0;
    // The session may end: every change is saved as it is made, so nothing stands in its way.
    // The gadget ends only when the session does, as another program may still cancel it.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (!wParam) return 0;
        gadget_->CloseRequested(CloseReason::SessionEnd);
        // The system may end the process as soon as this returns, before the message loop sees
        // the quit: the status is given here. Unknown only while the shutdown's own message about
        // a failed save waits for a reader, who is not coming now.
        EndNow(quitStatus_.value_or(1));
        return 0;
    case ComeForwardMessage: gadget_->AnotherCopyStarted(); return 0;
    case WM_DPICHANGED:
        // Both halves of wParam carry the new dots per inch; lParam the rectangle suggested.
        ScaleChanged(ScaleForDpi(HIWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    // Sent after the window is shown, hidden, minimised or restored: whether the gauges can be
    // seen may have changed. The system's own handling (WM_SIZE, WM_MOVE) still follows.
    case WM_WINDOWPOSCHANGED: ReportVisibility(); break;
    // The session locked or unlocked, the display off, dimmed or on.
    case WM_WTSSESSION_CHANGE:
    case WM_POWERBROADCAST:
        if (screen_.Take(message, wParam, lParam)) ReportVisibility();
        break;
    default: break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::ReportVisibility()
{
    if (!gadget_) return;
    gadget_->SightChanged(WindowSight{.Shown = ::IsWindowVisible(window_) != FALSE,
        .Minimised = ::IsIconic(window_) != FALSE,
        .ScreenOff = screen_.ScreenHidden()});
}

void MainWindow::Paint()
{
    // Drawn first, so that what it invalidates is part of this paint.
    gauges_.ShowPending();
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window_, &paint);
    surface_.CopyTo(dc, paint.rcPaint);
    ::EndPaint(window_, &paint);
}

void MainWindow::RepaintPanel()
{
    const RECT area = panel_.Area();
    ::InvalidateRect(window_, &area, FALSE);
    panelPending_ = false;
}

// --- the window

MonitorSet MainWindow::Monitors() { return DesktopMonitors(); }

PixelRect MainWindow::WindowRect() { return WindowFrame(window_); }

void MainWindow::ApplyLayout(const WindowLayout& layout)
{
    laidOut_ = true;
    ::SetWindowPos(
        window_, nullptr, 0, 0, layout.WindowWidth, layout.WindowHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.Resize(layout.WindowWidth, layout.WindowHeight);
    gridHeight_ = layout.TitlePanel.Top;
    gauges_.Board().SetTarget(surface_.Pixels(), surface_.Width(), gridHeight_, surface_.Width());
    panel_.SetLayout(layout);
    panel_.Draw(surface_);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void MainWindow::MoveWindow(int left, int top)
{
    ::SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::ShowWindow()
{
    ::ShowWindow(window_, SW_SHOW);
    ::UpdateWindow(window_);
}

void MainWindow::MinimizeWindow() { ::ShowWindow(window_, SW_MINIMIZE); }

void MainWindow::SetOpacity(std::uint8_t alpha)
{
    const LONG_PTR style = ::GetWindowLongPtrW(window_, GWL_EXSTYLE);
    // Fully opaque is no layered window at all.
    if (alpha == 255) {
        if (style & WS_EX_LAYERED) {
            ::SetWindowLongPtrW(window_, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
            ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        }
        return;
    }
    if (!(style & WS_EX_LAYERED)) ::SetWindowLongPtrW(window_, GWL_EXSTYLE, style | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(window_, 0, alpha, LWA_ALPHA);
}

void MainWindow::SetStayOnTop(bool onTop)
{
    ::SetWindowPos(
        window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::BringToForeground() { TakeForeground(window_); }

void MainWindow::ShowUsageFigure(int percent)
{
    panel_.SetUsageText(std::to_wstring(percent));
    panel_.Draw(surface_);
    // The gadget tells a new figure only: the frame's end shows it with the gauges.
    if (gauges_.InFrame()) {
        panelPending_ = true;
        gauges_.AlsoChanged();
        return;
    }
    RepaintPanel();
}

void MainWindow::StopInput()
{
    PopupMenu::Close();
    ::EnableWindow(window_, FALSE);
}

void MainWindow::SetMenuMark(MenuItem item, bool marked) { menu_.SetMark(item, marked); }

void MainWindow::SetMenuCaption(MenuItem item, const std::string& caption) { menu_.SetCaption(item, caption); }

// --- the rest

void MainWindow::Beep() { ::MessageBeep(0); }

void MainWindow::ShowErrorReport(const std::string& text) { reports_.Post(Widen(text)); }

void MainWindow::ShowErrorDialog(const std::string& text) { reports_.ShowNow(Widen(text)); }

bool MainWindow::StartBrowser(const std::string& address) { return OpenWithShell(address); }

bool MainWindow::OpenWithDesktop(const std::string& address) { return OpenWithShellDefault(address); }

void MainWindow::ShowAboutWindow()
{
    if (about_) about_->Show();
}

void MainWindow::Pause(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

void MainWindow::Quit(int exitStatus)
{
    // Ends the message loop when control is back in it, or as soon as it starts.
    quitStatus_ = exitStatus;
    ::PostQuitMessage(exitStatus);
}

void MainWindow::EndNow(int exitStatus)
{
    // From inside a message box's loop too; every change is saved and the mutex goes with us.
    ::ExitProcess(static_cast<UINT>(exitStatus));
}

void MainWindow::ReportToLog(const std::string& text) { ReportToErrorLog(text); }

void MainWindow::RestoreWindow()
{
    if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
}
