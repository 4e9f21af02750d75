#pragma once
// What a front-end knows of whether its main window can be seen, as plain facts; what they mean
// for the title panel and for the gauges is the gadget's to decide, once for every front-end.
struct WindowSight {
    bool Shown = true;  // mapped, not hidden
    bool Minimised = false;
    bool Exposed = true;     // the window system has some of it on a screen
    bool ScreenOff = false;  // the screen blanked, the session locked or the display off
    // Only the gauges wholly covered (by a window above them): the title panel may still show.
    bool GaugesCovered = false;
};

inline bool PanelSeen(const WindowSight& sight)
{
    return sight.Shown && !sight.Minimised && sight.Exposed && !sight.ScreenOff;
}

inline bool GaugesSeen(const WindowSight& sight) { return PanelSeen(sight) && !sight.GaugesCovered; }
