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

void FormMouseDown(TDragState& state, TMouseButton button, std::int32_t x, std::int32_t y)
{
    if (button != TMouseButton::Left)
        return;
    state.DragOriginX = x;
    state.DragOriginY = y;
    state.Dragging = true;
}

std::optional<TWindowPosition> FormMouseMove(const TDragState& state, std::int32_t x, std::int32_t y,
                                             const TWindowRect& window, const TScreenSize& screen)
{
    if (!state.Dragging)
        return std::nullopt;
    // The pointer keeps its place on the pressed control, so the window follows its motion.
    const std::int32_t newLeft = Narrow(std::int64_t{window.Left} + x - state.DragOriginX);
    const std::int32_t newTop = Narrow(std::int64_t{window.Top} + y - state.DragOriginY);
    if (!state.SnapToEdges)
        return TWindowPosition{newLeft, newTop};
    return TWindowPosition{
        SnapToScreenEdge(newLeft, window.Width, screen.Width, state.SnapDistance),
        SnapToScreenEdge(newTop, window.Height, screen.Height, state.SnapDistance)};
}

void FormMouseUp(TDragState& state) { state.Dragging = false; }

namespace {
void TrackSnapKeys(TDragState& state, const TShiftState& shift)
{
    state.SnapToEdges = !(shift.Ctrl || shift.Shift);
}
} // namespace

void FormKeyDown(TDragState& state, const TShiftState& shift) { TrackSnapKeys(state, shift); }
void FormKeyUp(TDragState& state, const TShiftState& shift) { TrackSnapKeys(state, shift); }
