#include "windows/DesktopMonitors.h"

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

} // namespace

MonitorSet DesktopMonitors()
{
    MonitorSet monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    // The primary monitor's corner is the origin of the screen's coordinates.
    if (monitors.Areas.empty())
        monitors.Areas.push_back(PixelRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
    return monitors;
}
