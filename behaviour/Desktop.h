#pragma once
// Everything the gadget asks of the desktop it runs on, as a short list of plain calls. A
// front-end (Qt on Linux, Win32 on Windows) implements it by translating each call into its
// toolkit's; the tests implement it with a recorder. The calls carry no decisions: what to show,
// when, and what a choice changes are all the gadget's.
#include <cstdint>
#include <string>

#include "behaviour/GaugeDisplay.h"
#include "behaviour/Menu.h"
#include "behaviour/SitePages.h"
#include "gauge/WindowGeometry.h"
#include "geometry/Monitors.h"
#include "interaction/Dragging.h"
#include "sampling/CoreCounters.h"

class Desktop : public PageLauncher {
public:
    virtual ~Desktop() = default;

    // --- the screens: every monitor's rectangle, device pixels, in the coordinates the window
    // moves in, and which one is primary
    virtual MonitorSet Monitors() = 0;
    // The main window's scale: device pixels per logical pixel, from the desktop's dots to the
    // inch through DesktopScaleForDpi. The gadget lays everything out at it, and the front-end
    // draws the gauges, texts and windows at it.
    virtual double Scale() = 0;

    // --- the main window
    virtual PixelRect WindowRect() = 0;
    // Size of the window, place of the title panel and its labels; the top-left corner stays.
    virtual void ApplyLayout(const WindowLayout& layout) = 0;
    virtual void MoveWindow(int left, int top) = 0;
    virtual void ShowWindow() = 0;
    virtual void MinimizeWindow() = 0;
    // Brings a minimised or hidden window back and to the front. Whether the window can be seen
    // is told back through Gadget::SightChanged, as for any other change of it.
    virtual void RestoreWindow() = 0;
    // 255 is no translucency at all.
    virtual void SetOpacity(std::uint8_t alpha) = 0;
    virtual void SetStayOnTop(bool onTop) = 0;
    virtual void BringToForeground() = 0;
    // The title panel's percentage, 0 to 100; told only when it changed and the panel can be seen.
    virtual void ShowUsageFigure(int percent) = 0;
    // The program is ending: the menu goes and the window takes no more input.
    virtual void StopInput() = 0;

    // --- the popup menu
    // Marks are set only through here; a front-end must not let a click move one by itself.
    virtual void SetMenuMark(MenuItem item, bool marked) = 0;
    virtual void SetMenuCaption(MenuItem item, const std::string& caption) = 0;

    // --- the gauges: the shared half that draws them (GaugePresenter) for this window
    virtual GaugeDisplay& GaugesOnScreen() = 0;

    // --- the frame timer: while started, the front-end calls Gadget::FrameTimerFired every interval.
    // When nothing will move before the next sample the gadget starts it with that whole wait as
    // the interval, and again with the frame interval once it has fired.
    virtual void StartFrameTimer(int intervalMs) = 0;
    virtual void StopFrameTimer() = 0;

    // --- the rest
    virtual void Beep() = 0;
    // An error nobody handled: shown, and the program goes on at once.
    virtual void ShowErrorReport(const std::string& text) = 0;
    // An error the user must acknowledge; returns once dismissed.
    virtual void ShowErrorDialog(const std::string& text) = 0;
    virtual void ShowAboutWindow() = 0;
    // A plain wait of the program's one thread: nothing else runs meanwhile.
    virtual void Pause(int milliseconds) = 0;
    // For when nobody may be watching the screen: standard error and the system's log.
    virtual void ReportToLog(const std::string& text) = 0;
    // Ends the program once control is back in the front-end's event loop.
    virtual void Quit(int exitStatus) = 0;
    // Ends the program at once, from wherever it is, a dialog's own loop included.
    virtual void EndNow(int exitStatus) = 0;
};
