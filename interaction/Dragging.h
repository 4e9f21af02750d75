#pragma once
// Moving the borderless main window with the mouse, with edges that snap to the monitors' edges.
// The window feeds these with what its events carry and applies the position it gets back.
#include <cstdint>
#include <optional>

#include "geometry/Monitors.h"
#include "geometry/PixelRect.h"

enum class MouseButton { Left, Right, Middle };

// The held keys that come with an event; only Ctrl and Shift matter for snapping.
struct ModifierKeys {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

// How near an edge a dropped window snaps to it, logical pixels.
inline constexpr std::int32_t DesignedSnapDistance = 20;

// One instance serves every drag surface of the main window.
struct DragState {
    bool Dragging = false;
    std::int32_t DragOriginX = 0;
    std::int32_t DragOriginY = 0;
    bool SnapToEdges = true;
    std::int32_t SnapDistance = DesignedSnapDistance;  // device pixels
};

struct WindowPosition {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    bool operator==(const WindowPosition&) const = default;
};

// One axis of the snap: position and extent of the window, extent of the screen. Both tests look
// at the unsnapped position; the far edge is tested second and wins when both are close.
std::int32_t SnapToScreenEdge(
    std::int32_t position, std::int32_t extent, std::int32_t screenExtent, std::int32_t snapDistance);

// Where a window moved to `moved` snaps. First, as on a single screen, to the edges of the monitor
// holding most of it, each axis by SnapToScreenEdge. An axis that does not snap there snaps to
// the nearest edge within the distance of the other monitors the window lies on (its left or top
// edge to theirs, its right or bottom edge to theirs; the far edge on a tie). Two monitors side
// by side thus share their seam as an edge, from either side.
WindowPosition SnapToMonitorEdges(const PixelRect& moved, const MonitorSet& monitors, std::int32_t snapDistance);

// x and y are relative to the pressed control; any button other than the left one is ignored.
void BeginDrag(DragState& state, MouseButton button, std::int32_t x, std::int32_t y);

// The window's new left and top, or nothing when no drag is under way.
std::optional<WindowPosition> DragTo(
    const DragState& state, std::int32_t x, std::int32_t y, const PixelRect& window, const MonitorSet& monitors);

// Any button's release ends the drag.
void EndDrag(DragState& state);

// Called with the keys held after every key press and release: snapping is off while Ctrl or
// Shift is held.
void TrackSnapKeys(DragState& state, const ModifierKeys& held);
