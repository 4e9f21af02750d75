#pragma once
// Size and arrangement of the main window around its grid of gauge cells, and where the window
// goes when the program starts. Pure arithmetic: the window applies what these return.
#include <optional>

#include "geometry/Monitors.h"
#include "geometry/PixelRect.h"
#include "look/MainWindowLook.h"
#include "resources/ArtworkManifest.h"
#include "settings/GaugeSettings.h"

struct LayoutInput {
    int CoreCount = 1;
    bool ProcessorMode = false;  // one gauge for the whole processor
    bool SmallSize = false;      // cells at half size
    bool LayoutRows = false;     // fill across the screen width; otherwise down its height
    int ScreenWidth = 0;         // the window's monitor, device pixels
    int ScreenHeight = 0;
    double Scale = 1.0;  // device pixels per logical pixel: every designed size is multiplied by it
};

LayoutInput LayoutInputFrom(
    const GaugeSettings& settings, int coreCount, int screenWidth, int screenHeight, double scale = 1.0);

// The size of a dial face drawn at a scale, and of a small cell: the face halved, an odd pixel
// rounded up, as the compositor halves it.
int FaceWidthAt(double scale);
int FaceHeightAt(double scale);

struct WindowLayout {
    int GaugeCount = 1;
    int ColumnCount = 1;
    int RowCount = 1;
    int CellWidth = DialWidth;
    int CellHeight = DialHeight;
    double ViewScale = 1.0;
    int PanelHeight = NormalTitlePanel.Height;
    int WindowWidth = 0;
    int WindowHeight = 0;
    PixelRect TitlePanel;                                  // raised above every gauge view
    bool TitleVisible = true;                              // the product name; hidden where it would not fit
    int LabelFontSize = NormalTitlePanel.LabelPoints;      // points at the designed 96 dpi, both labels
    int LabelTop = NormalTitlePanel.LabelTop;              // both labels
    int UsageLabelLeft = 0;                                // the usage percentage
    int TitleLabelLeft = NormalTitlePanel.TitleLabelLeft;  // the product name
};

// The window's layout as the look gives it, for a front-end that keeps the panel's places in a
// layout from the start.
WindowLayout DesignedWindowLayout(const MainWindowLook& look);

// Never yields a zero row or column count: a screen smaller than one cell in the direction of
// filling is treated as holding one cell, so the grid still shows every gauge.
WindowLayout ComputeWindowLayout(const LayoutInput& input);

// Gauge i fills down each column before moving right, whichever way the grid was chosen.
PixelRect GaugeCellRect(const WindowLayout& layout, int gaugeIndex);

struct StartupPlacement {
    bool Centred = false;
    int Left = 0;
    int Top = 0;
    bool operator==(const StartupPlacement&) const = default;
};

// The window's rectangle moved so that it stays on the area: a window that fits is moved by the
// least distance that brings it wholly onto it; one larger than the area keeps its top-left
// corner on it. An empty area leaves the window where it is.
PixelRect KeepOnArea(const PixelRect& window, const PixelRect& area);

// The monitor a saved corner lies on; none when it lies on none or was never saved (-1, -1).
std::optional<PixelRect> SavedCornersMonitor(int windowLeft, int windowTop, const MonitorSet& monitors);

// A saved corner is used as it is when it lies on a monitor, even if most of the window then
// hangs off it; otherwise (never saved: -1, -1; or its monitor is gone) the window is centred on
// the primary monitor, each offset at least 0.
StartupPlacement PlaceAtStartup(
    int windowLeft, int windowTop, const MonitorSet& monitors, int windowWidth, int windowHeight);

// KeepOnArea for a desktop of several monitors: the least move onto the rectangle around them
// all, as long as the window then lies wholly on monitors; where that would leave part of it in
// a hole between monitors of different sizes, the window is kept on the monitor holding most of
// it instead. With one monitor this is KeepOnArea on that monitor.
PixelRect KeepOnMonitors(const PixelRect& window, const MonitorSet& monitors);
