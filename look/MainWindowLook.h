#pragma once
// The main window as it is built, before any layout: its size, the title panel along its bottom
// and the panel's two labels. This is what shows when the gauges cannot run; the layout of the
// gauges (gauge/WindowGeometry.h) later moves and resizes the panel and the labels' corners and
// font size, never their boxes' sizes, faces or colours.
#include <string>

#include "gauge/WindowGeometry.h"
#include "geometry/PixelRect.h"
#include "look/Look.h"

struct PanelLabelLook {
    PixelRect Box;  // in the title panel's own pixels; the text is clipped to it
    std::string Text;
    FontLook Font;
    Colour Ink;
    TextAlignment Alignment = TextAlignment::Left;
    bool operator==(const PanelLabelLook&) const = default;
};

struct MainWindowLook {
    std::string Caption;  // the window's name for the system
    Colour Background;
    PixelRect Frame;       // where the window stands and how large it is before any layout
    PixelRect TitlePanel;  // in the window's pixels; the title band is stretched over all of it
    PanelLabelLook TitleLabel;  // the product's name, at the left
    PanelLabelLook UsageLabel;  // the whole processor's percentage, at the right
    bool operator==(const MainWindowLook&) const = default;
};

MainWindowLook DesignedMainWindow();

// The window's layout as the look gives it, for a front-end that keeps the panel's places in a
// layout from the start.
WindowLayout DesignedWindowLayout(const MainWindowLook& look);
