#include "gauge/WindowGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/Scaling.h"
#include "resources/DialGeometry.h"

namespace {

// The quotients are taken in floating point, as the layout has always done; for the positive
// integers involved they equal integer floor and ceiling.
int TruncatedQuotient(int a, int b)
{
    return static_cast<int>(std::trunc(static_cast<double>(a) / static_cast<double>(b)));
}

int CeilingQuotient(int a, int b)
{
    const double q = static_cast<double>(a) / static_cast<double>(b);
    const double whole = std::trunc(q);
    return static_cast<int>(whole) + (q != whole ? 1 : 0);
}

}  // namespace

LayoutInput LayoutInputFrom(
    const GaugeSettings& settings, int coreCount, int screenWidth, int screenHeight, double scale)
{
    return LayoutInput{coreCount, IsChoiceOn(settings.ProcessorMode), IsChoiceOn(settings.SmallSize),
        IsChoiceOn(settings.LayoutRows), screenWidth, screenHeight, scale};
}

int FaceWidthAt(double scale) { return DialGeometryAt(scale).FaceWidth; }
int FaceHeightAt(double scale) { return DialGeometryAt(scale).FaceHeight; }

WindowLayout ComputeWindowLayout(const LayoutInput& in)
{
    WindowLayout out;
    out.GaugeCount = in.ProcessorMode ? 1 : in.CoreCount;
    const int n = out.GaugeCount;

    // Positions and sizes on the screen are device pixels; the designed ones are logical.
    const double s = in.Scale;
    const TitlePanelMetrics& panel = in.SmallSize ? SmallTitlePanel : NormalTitlePanel;
    if (in.SmallSize) {
        out.CellWidth = (FaceWidthAt(s) + 1) / 2;
        out.CellHeight = (FaceHeightAt(s) + 1) / 2;
        out.ViewScale = 0.5;
    } else {
        out.CellWidth = FaceWidthAt(s);
        out.CellHeight = FaceHeightAt(s);
        out.ViewScale = 1.0;
    }
    out.PanelHeight = ScaledLength(panel.Height, s);

    if (in.LayoutRows) {
        const int mostColumns = std::max(1, TruncatedQuotient(in.ScreenWidth, out.CellWidth));
        out.RowCount = CeilingQuotient(n, mostColumns);
        out.ColumnCount = CeilingQuotient(n, out.RowCount);
    } else {
        // The panel is not taken off the screen height: a full column plus the panel may be
        // taller than the screen.
        const int mostRows = std::max(1, TruncatedQuotient(in.ScreenHeight, out.CellHeight));
        out.ColumnCount = CeilingQuotient(n, mostRows);
        out.RowCount = CeilingQuotient(n, out.ColumnCount);
    }

    out.WindowWidth = out.CellWidth * out.ColumnCount;
    out.WindowHeight = out.PanelHeight + out.CellHeight * out.RowCount;

    out.TitlePanel = PixelRect{0, out.WindowHeight - out.PanelHeight, out.WindowWidth, out.PanelHeight};

    // A single small column is too narrow for the title beside the number.
    out.TitleVisible = !(in.SmallSize && out.ColumnCount == 1);
    out.LabelFontSize = ScaledLength(panel.LabelPoints, s);
    out.LabelTop = ScaledLength(panel.LabelTop, s);
    out.UsageLabelLeft = out.TitlePanel.Width - ScaledLength(panel.UsageLabelFromRight, s);
    out.TitleLabelLeft = ScaledLength(panel.TitleLabelLeft, s);
    return out;
}

WindowLayout DesignedWindowLayout(const MainWindowLook& look)
{
    WindowLayout layout;
    layout.WindowWidth = look.Frame.Width;
    layout.WindowHeight = look.Frame.Height;
    layout.PanelHeight = look.TitlePanel.Height;
    layout.TitlePanel = look.TitlePanel;
    layout.TitleVisible = true;
    layout.LabelFontSize = look.TitleLabel.Font.Size;
    layout.LabelTop = look.TitleLabel.Box.Top;
    layout.UsageLabelLeft = look.UsageLabel.Box.Left;
    layout.TitleLabelLeft = look.TitleLabel.Box.Left;
    return layout;
}

PixelRect GaugeCellRect(const WindowLayout& layout, int gaugeIndex)
{
    const int rows = std::max(1, layout.RowCount);
    return PixelRect{(gaugeIndex / rows) * layout.CellWidth, (gaugeIndex % rows) * layout.CellHeight, layout.CellWidth,
        layout.CellHeight};
}

namespace {

StartupPlacement CentredOn(const PixelRect& area, int windowWidth, int windowHeight)
{
    const int dx = std::max(0, (area.Width - windowWidth) / 2);
    const int dy = std::max(0, (area.Height - windowHeight) / 2);
    return StartupPlacement{true, area.Left + dx, area.Top + dy};
}

}  // namespace

namespace {

int KeepOnAxis(int position, int extent, int areaStart, int areaExtent)
{
    const long long start = areaStart;
    const long long end = start + areaExtent;
    // The largest position that still shows the whole window, or for one too large, its corner.
    const long long last = extent <= areaExtent ? end - extent : end - 1;
    return static_cast<int>(std::clamp<long long>(position, start, last));
}

}  // namespace

PixelRect KeepOnArea(const PixelRect& window, const PixelRect& area)
{
    if (area.Width <= 0 || area.Height <= 0) return window;
    return PixelRect{KeepOnAxis(window.Left, window.Width, area.Left, area.Width),
        KeepOnAxis(window.Top, window.Height, area.Top, area.Height), window.Width, window.Height};
}

std::optional<PixelRect> SavedCornersMonitor(int windowLeft, int windowTop, const MonitorSet& monitors)
{
    // -1, -1 is what the settings hold before any corner was saved; on a monitor left of and
    // above the primary one it would otherwise be a real pixel.
    if (windowLeft == -1 && windowTop == -1) return std::nullopt;
    return MonitorAt(monitors, windowLeft, windowTop);
}

StartupPlacement PlaceAtStartup(
    int windowLeft, int windowTop, const MonitorSet& monitors, int windowWidth, int windowHeight)
{
    if (SavedCornersMonitor(windowLeft, windowTop, monitors)) return StartupPlacement{false, windowLeft, windowTop};
    return CentredOn(PrimaryArea(monitors), windowWidth, windowHeight);
}

PixelRect KeepOnMonitors(const PixelRect& window, const MonitorSet& monitors)
{
    const PixelRect kept = KeepOnArea(window, MonitorBounds(monitors));
    if (WhollyOnMonitors(monitors, kept)) return kept;
    return KeepOnArea(window, MonitorHolding(monitors, window));
}
