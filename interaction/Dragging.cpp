#include "interaction/Dragging.h"

#include <cstdlib>

namespace {

// Window and pointer coordinates are small, but the sums are taken wide so that an odd
// coordinate from a far-away virtual desktop cannot overflow.
std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

} // namespace

std::int32_t SnapToScreenEdge(std::int32_t position, std::int32_t extent, std::int32_t screenExtent,
                              std::int32_t snapDistance)
{
    const std::int64_t pos = position;
    std::int64_t result = pos;
    if (std::llabs(pos) < snapDistance)
        result = 0;
    if (std::llabs(pos + extent - screenExtent) < snapDistance)
        result = std::int64_t{screenExtent} - extent;
    return Narrow(result);
}

void BeginDrag(DragState& state, MouseButton button, std::int32_t x, std::int32_t y)
{
    if (button != MouseButton::Left)
        return;
    state.DragOriginX = x;
    state.DragOriginY = y;
    state.Dragging = true;
}

std::optional<WindowPosition> DragTo(const DragState& state, std::int32_t x, std::int32_t y,
                                     const PixelRect& window, const ScreenSize& screen)
{
    if (!state.Dragging)
        return std::nullopt;
    // The pointer keeps its place on the pressed control, so the window follows its motion.
    const std::int32_t newLeft = Narrow(std::int64_t{window.Left} + x - state.DragOriginX);
    const std::int32_t newTop = Narrow(std::int64_t{window.Top} + y - state.DragOriginY);
    if (!state.SnapToEdges)
        return WindowPosition{newLeft, newTop};
    return WindowPosition{
        SnapToScreenEdge(newLeft, window.Width, screen.Width, state.SnapDistance),
        SnapToScreenEdge(newTop, window.Height, screen.Height, state.SnapDistance)};
}

void EndDrag(DragState& state) { state.Dragging = false; }

void TrackSnapKeys(DragState& state, const ModifierKeys& held)
{
    state.SnapToEdges = !(held.Ctrl || held.Shift);
}
