#include "windows/DesktopMonitors.h"

#include "look/GadgetLook.h"
#include "windows/Win32.h"

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found)
{
    auto& monitors = *reinterpret_cast<MonitorSet*>(found);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    if (info.dwFlags & MONITORINFOF_PRIMARY) monitors.Primary = static_cast<int>(monitors.Areas.size());
    monitors.Areas.push_back(PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    return TRUE;
}

}  // namespace

MonitorSet DesktopMonitors()
{
    MonitorSet monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    // The primary monitor's corner is the origin of the screen's coordinates.
    if (monitors.Areas.empty())
        monitors.Areas.push_back(PixelRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
    return monitors;
}

PixelRect WindowFrame(HWND window)
{
    RECT rect{};
    if (::IsIconic(window)) {
        // A minimised window sits far off screen; its place is the one it comes back to, which
        // the system keeps relative to the work area rather than the screen.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ::GetWindowPlacement(window, &placement);
        rect = placement.rcNormalPosition;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor))
            ::OffsetRect(
                &rect, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    } else {
        ::GetWindowRect(window, &rect);
    }
    return PixelRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

namespace {

// The dots per inch of the whole desktop, as the system was started with: what every window had
// before Windows knew monitors of different densities.
UINT SystemDpi()
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : static_cast<UINT>(DesignedDpi);
}

}  // namespace

double ScaleForDpi(UINT dpi) { return DesktopScaleForDpi(static_cast<double>(dpi)); }

double WindowScale(HWND window)
{
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    static const auto dpiOfWindow = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = window && dpiOfWindow ? dpiOfWindow(window) : 0;
    return ScaleForDpi(dpi > 0 ? dpi : SystemDpi());
}
