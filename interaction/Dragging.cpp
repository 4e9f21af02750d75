/*
 * Turns pointer events into window positions. BeginDrag stores the press point in the caller's
 * DragState, DragTo adds the pointer's motion to the window's position, and SnapToMonitorEdges
 * then adjusts each axis separately unless TrackSnapKeys has switched snapping off. Nothing here
 * moves a window: the caller applies the returned position and passes the window's current
 * rectangle with the next call.
 */
#include "interaction/Dragging.h"

#include <cstdlib>
#include <vector>

namespace {

// Window and pointer coordinates are small, but the sums are taken wide so that an odd
// coordinate from a far-away virtual desktop cannot overflow.
std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

// One axis of a monitor: where it starts and how far it reaches.
struct Span {
    std::int64_t Start = 0;
    std::int64_t Extent = 0;
};

// The snapped position on the holding monitor's axis, or nothing when neither edge is close.
std::optional<std::int64_t> SnapOnHoldingMonitor(
    std::int64_t position, std::int64_t extent, Span span, std::int32_t snapDistance)
{
    // SnapToScreenEdge assumes a screen that starts at 0, so the position is shifted there and
    // back. On a monitor starting at 1920, a window at 1930 is at 10, snaps to 0 with a distance
    // of 20, and comes back as 1920.
    const std::int64_t relative = position - span.Start;
    const bool nearClose = std::llabs(relative) < snapDistance;
    const bool farClose = std::llabs(relative + extent - span.Extent) < snapDistance;
    // SnapToScreenEdge returns an unsnapped position unchanged, so only this test tells SnapAxis
    // to try the other monitors.
    if (!nearClose && !farClose) return std::nullopt;
    return span.Start + SnapToScreenEdge(Narrow(relative), Narrow(extent), Narrow(span.Extent), snapDistance);
}

std::int32_t SnapAxis(std::int64_t position, std::int64_t extent, Span holding, const std::vector<Span>& others,
    std::int32_t snapDistance)
{
    // An edge of the holding monitor wins even when another monitor's edge is nearer.
    if (const auto snapped = SnapOnHoldingMonitor(position, extent, holding, snapDistance)) return Narrow(*snapped);
    std::int64_t result = position;
    std::int64_t closest = snapDistance;
    for (const Span& span : others) {
        const std::int64_t nearEdge = span.Start;
        const std::int64_t farEdge = span.Start + span.Extent - extent;
        if (std::llabs(position - nearEdge) < closest) {
            closest = std::llabs(position - nearEdge);
            result = nearEdge;
        }
        // The first test lets the far edge win a tie. The second is needed while closest still
        // equals snapDistance, where the first alone would accept an edge exactly that far away.
        if (std::llabs(position - farEdge) <= closest && std::llabs(position - farEdge) < snapDistance) {
            closest = std::llabs(position - farEdge);
            result = farEdge;
        }
    }
    return Narrow(result);
}

}  // namespace

std::int32_t SnapToScreenEdge(
    std::int32_t position, std::int32_t extent, std::int32_t screenExtent, std::int32_t snapDistance)
{
    const std::int64_t pos = position;
    std::int64_t result = pos;
    if (std::llabs(pos) < snapDistance) result = 0;
    // With extent 800 on a screen of 1920, position 1105 puts the right edge at 1905, 15 short,
    // and the result is 1120.
    if (std::llabs(pos + extent - screenExtent) < snapDistance) result = std::int64_t{screenExtent} - extent;
    return Narrow(result);
}

WindowPosition SnapToMonitorEdges(const PixelRect& moved, const MonitorSet& monitors, std::int32_t snapDistance)
{
    const PixelRect holding = MonitorHolding(monitors, moved);
    std::vector<Span> columns;
    std::vector<Span> rows;
    for (const PixelRect& area : monitors.Areas) {
        // Monitors the window does not touch are left out, or their edges would attract it from
        // elsewhere on the desktop.
        if (area == holding || !area.Intersects(moved)) continue;
        columns.push_back({area.Left, area.Width});
        rows.push_back({area.Top, area.Height});
    }
    return WindowPosition{SnapAxis(moved.Left, moved.Width, {holding.Left, holding.Width}, columns, snapDistance),
        SnapAxis(moved.Top, moved.Height, {holding.Top, holding.Height}, rows, snapDistance)};
}

void BeginDrag(DragState& state, MouseButton button, std::int32_t x, std::int32_t y)
{
    if (button != MouseButton::Left) return;
    state.DragOriginX = x;
    state.DragOriginY = y;
    state.Dragging = true;
}

std::optional<WindowPosition> DragTo(
    const DragState& state, std::int32_t x, std::int32_t y, const PixelRect& window, const MonitorSet& monitors)
{
    if (!state.Dragging) return std::nullopt;
    // The pointer keeps its place on the pressed control, so the window follows its motion.
    const std::int32_t newLeft = Narrow(std::int64_t{window.Left} + x - state.DragOriginX);
    // The origin is never updated during a drag, because x and y are relative to a control that
    // moves with the window. Pressed at 30 and now at 45, a window at 100 goes to 115.
    const std::int32_t newTop = Narrow(std::int64_t{window.Top} + y - state.DragOriginY);
    if (!state.SnapToEdges) return WindowPosition{newLeft, newTop};
    return SnapToMonitorEdges(PixelRect{newLeft, newTop, window.Width, window.Height}, monitors, state.SnapDistance);
}

void EndDrag(DragState& state) { state.Dragging = false; }

// Computed afresh from both keys, so releasing Ctrl while Shift is still held keeps snapping off.
void TrackSnapKeys(DragState& state, const ModifierKeys& held) { state.SnapToEdges = !(held.Ctrl || held.Shift); }
