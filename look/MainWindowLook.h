#pragma once
// The main window as it is built, before any layout: its size, the title panel along its bottom
// and the panel's two labels. This is what shows when the gauges cannot run; the layout of the
// gauges (gauge/WindowGeometry.h) later moves and resizes the panel and the labels' corners and
// font size from the panel's metrics below, never their boxes' sizes, faces or colours.
#include <string>

#include "geometry/PixelRect.h"
#include "look/Look.h"

// The title panel's measures in designed pixels, one set for each gauge size.
struct TitlePanelMetrics {
    int Height = 0;
    int LabelPoints = 0;          // both labels' font size, points at the designed 96 dpi
    int LabelTop = 0;             // both labels, from the panel's top
    int TitleLabelLeft = 0;       // the product's name
    int UsageLabelFromRight = 0;  // the percentage's left edge, back from the panel's right edge
};

// The usage label is 77 pixels wide: its right edge keeps 15 pixels inside the panel's.
inline constexpr TitlePanelMetrics NormalTitlePanel{50, 14, 13, 12, 92};
// Under half-size cells the panel is half as tall, with a smaller font higher up.
inline constexpr TitlePanelMetrics SmallTitlePanel{25, 10, 4, 12, 92};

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
    PixelRect Frame;            // where the window stands and how large it is before any layout
    PixelRect TitlePanel;       // in the window's pixels; the title band is stretched over all of it
    PanelLabelLook TitleLabel;  // the product's name, at the left
    PanelLabelLook UsageLabel;  // the whole processor's percentage, at the right
    bool operator==(const MainWindowLook&) const = default;
};

MainWindowLook DesignedMainWindow();
