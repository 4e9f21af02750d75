#pragma once
// The arithmetic of a drag of a layer surface, apart from the compositor.
//
// The core moves the window by how far the pointer moved over it: it takes the press's place in
// the window, then each new place in the window as it is now, and moves the window by the
// difference (Gadget::MousePressed / MouseMoved). A layer surface knows the pointer only in its
// own coordinates, and those are not to be trusted while it moves under the pointer: some
// compositors (sway) keep reporting them relative to where the surface was when the button went
// down. So the front-end keeps the pointer's place itself, in the core's pixels: the press's
// place, then that plus the sum of the relative motions where the compositor offers them; else
// the surface-local place taken from where the surface is now.
#include <cstdint>
#include <optional>

#include "geometry/Monitors.h"
#include "geometry/PixelRect.h"
#include "interaction/Dragging.h"

class DragPointer {
public:
    // A left press at `at` (surface-local, logical pixels) on the window at `window` (the core's
    // pixels: logical times `scale`). `relativeMotion`: the moves will come as relative motion,
    // and the surface-local places are then left aside. Returns the press's place in the window,
    // the core's pixels, for Gadget::MousePressed.
    WindowPosition Press(PointF at, const PixelRect& window, double scale, bool relativeMotion);
    // Relative motion in logical pixels; nothing without a drag that follows it.
    void MovedBy(double dx, double dy);
    // A surface-local place where no relative motion comes, taken as relative to where the window
    // is now; nothing without a drag that follows it.
    void MovedTo(PointF at, const PixelRect& windowNow);
    // The pointer's place in the window at `windowNow`, for Gadget::MouseMoved.
    WindowPosition In(const PixelRect& windowNow) const;
    // The pointer in the core's pixels.
    PointF Place() const { return place_; }
    // The press's place in the window (what Press returned).
    WindowPosition Grip() const { return grip_; }
    bool Active() const { return active_; }
    bool FollowsRelativeMotion() const { return relative_; }
    void Release() { active_ = false; }

private:
    bool active_ = false;
    bool relative_ = false;
    double scale_ = 1.0;
    PointF place_{};
    WindowPosition grip_{};
};

// Where a drag released with the pointer at `pointer` (the core's pixels) puts the window at
// `window`. A layer surface shows on one output only, so a window the drag left across two
// monitors goes wholly onto the one under the pointer as far as it fits (its edges snapped to that
// monitor's within `snapDistance` unless snapping is off): that is how a release over another
// output moves it there. Nothing when it lies on no monitor but that one (it may reach past the
// desktop's outer edge, as on X11), or when the pointer is over no monitor.
std::optional<WindowPosition> PlaceAfterDrop(const PixelRect& window, PointF pointer, WindowPosition grip,
    const MonitorSet& monitors, bool snap, std::int32_t snapDistance);

// Two left presses make a double-click when the second comes within the interval of the first
// and within the distance of its place (the same surface's coordinates). A third press starts
// afresh.
class DoubleClickWatch {
public:
    DoubleClickWatch(int intervalMs, double distance) : intervalMs_(intervalMs), distance_(distance) {}
    // A press of the left button at `timeMs` (the compositor's clock, which wraps) and `at`;
    // true when it completes a double-click.
    bool Press(std::uint32_t timeMs, PointF at);
    // Anything that parts the two presses (another button, the pointer leaving).
    void Forget() { pending_ = false; }

private:
    int intervalMs_;
    double distance_;
    bool pending_ = false;
    std::uint32_t firstTime_ = 0;
    PointF firstAt_{};
};
