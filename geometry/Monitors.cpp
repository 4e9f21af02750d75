/*
 * Answers which monitor a window or pixel belongs to, and whether a window is fully covered by
 * monitors. The functions keep no state and work on the rectangles in the set; PrimaryArea gives
 * the lookups their preferred monitor, and WhollyOnMonitors relies on MonitorAt for its pixel
 * tests.
 */
#include "geometry/Monitors.h"

#include <algorithm>
#include <cstddef>

namespace {

bool HasPrimary(const MonitorSet& monitors)
{
    // A default set has Primary 0 but no areas, so the index alone does not prove a primary
    // exists.
    return monitors.Primary >= 0 && static_cast<std::size_t>(monitors.Primary) < monitors.Areas.size();
}

bool ContainsPixel(const PixelRect& area, int x, int y)
{
    // The far edges are outside: with monitors meeting at x = 1920, pixel 1919 is on the left one
    // and 1920 on the right.
    return x >= area.Left && y >= area.Top && x < area.Right() && y < area.Bottom();
}

}  // namespace

PixelRect PrimaryArea(const MonitorSet& monitors)
{
    return HasPrimary(monitors) ? monitors.Areas[static_cast<std::size_t>(monitors.Primary)] : PixelRect{};
}

PixelRect MonitorHolding(const MonitorSet& monitors, const PixelRect& window)
{
    PixelRect best = PrimaryArea(monitors);
    long long bestArea = best.Intersected(window).Area();
    for (const PixelRect& area : monitors.Areas) {
        const long long shared = area.Intersected(window).Area();
        // Strictly greater, so an equal share never displaces the primary or an earlier monitor.
        if (shared > bestArea) {
            best = area;
            bestArea = shared;
        }
    }
    return best;
}

std::optional<PixelRect> MonitorAt(const MonitorSet& monitors, int x, int y)
{
    const PixelRect primary = PrimaryArea(monitors);
    // An empty primary area contains no pixel, so a set without one falls through to the list.
    if (ContainsPixel(primary, x, y)) return primary;
    for (const PixelRect& area : monitors.Areas)
        if (ContainsPixel(area, x, y)) return area;
    return std::nullopt;
}

bool WhollyOnMonitors(const MonitorSet& monitors, const PixelRect& window)
{
    if (window.IsEmpty()) return true;
    // The monitors' edges cut the window into cells that lie wholly on a monitor or wholly off
    // every one, so testing one pixel of each cell settles the whole window.
    std::vector<int> columns{window.Left, window.Right()};
    std::vector<int> rows{window.Top, window.Bottom()};
    for (const PixelRect& area : monitors.Areas) {
        const PixelRect part = area.Intersected(window);
        // An empty part has its edges at 0, which could add a cut outside the window and test a
        // pixel that is not part of it.
        if (part.IsEmpty()) continue;
        columns.insert(columns.end(), {part.Left, part.Right()});
        rows.insert(rows.end(), {part.Top, part.Bottom()});
    }
    for (std::vector<int>* cuts : {&columns, &rows}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    // Each cell is tested at its top-left pixel; the last cuts are just past the window and start
    // no cell. Columns 1900, 1920 and 2000 give tests at 1900 and 1920.
    for (std::size_t c = 0; c + 1 < columns.size(); ++c)
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
            if (!MonitorAt(monitors, columns[c], rows[r])) return false;
    return true;
}

PixelRect MonitorBounds(const MonitorSet& monitors)
{
    // Starts empty, which United ignores, so the origin is not drawn into the result.
    PixelRect bounds;
    for (const PixelRect& area : monitors.Areas) bounds = bounds.United(area);
    return bounds;
}
