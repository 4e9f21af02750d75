/*
 * Keeps a dragged pointer's place in the core's pixels, settles where a dropped window goes, and
 * pairs presses into double-clicks. DragPointer adds the window's origin to the scaled surface
 * place at the press, and In subtracts the origin of the window as it is now, so the result stays
 * right when the surface has moved meanwhile.
 */
#include "desktop/wayland/DragInput.h"

#include <algorithm>
#include <cmath>

namespace {

int Whole(double value) { return static_cast<int>(std::lround(value)); }

// The window's near edge on one axis, moved so that the window lies within [start, end) as far as
// it fits; one wider than that keeps its near edge on the start.
int WithinSpan(int position, int extent, int start, int end)
{
    // In a span of 0 to 1920, a window 300 wide at 1900 goes to 1620; one 2000 wide would get -80,
    // which max lifts to 0.
    return std::max(start, std::min(position, end - extent));
}

}  // namespace

WindowPosition DragPointer::Press(PointF at, const PixelRect& window, double scale, bool relativeMotion)
{
    active_ = true;
    relative_ = relativeMotion;
    scale_ = scale;
    place_ = PointF{window.Left + at.X * scale, window.Top + at.Y * scale};
    // Rounded just as In rounds, so In returns this same grip until the pointer or the window
    // moves.
    grip_ = WindowPosition{Whole(place_.X) - window.Left, Whole(place_.Y) - window.Top};
    return grip_;
}

void DragPointer::MovedBy(double dx, double dy)
{
    // MovedBy and MovedTo exclude each other by relative_, so a move reported both ways counts
    // once.
    if (!active_ || !relative_) return;
    place_.X += dx * scale_;
    place_.Y += dy * scale_;
}

void DragPointer::MovedTo(PointF at, const PixelRect& windowNow)
{
    if (!active_ || relative_) return;
    place_ = PointF{windowNow.Left + at.X * scale_, windowNow.Top + at.Y * scale_};
}

WindowPosition DragPointer::In(const PixelRect& windowNow) const
{
    return WindowPosition{Whole(place_.X) - windowNow.Left, Whole(place_.Y) - windowNow.Top};
}

std::optional<WindowPosition> PlaceAfterDrop(const PixelRect& window, PointF pointer, WindowPosition grip,
    const MonitorSet& monitors, bool snap, std::int32_t snapDistance)
{
    const int x = Whole(pointer.X);
    const int y = Whole(pointer.Y);
    const std::optional<PixelRect> target = MonitorAt(monitors, x, y);
    if (!target) return std::nullopt;
    const bool acrossOthers = std::any_of(monitors.Areas.begin(), monitors.Areas.end(),
        [&](const PixelRect& area) { return area != *target && area.Intersects(window); });
    if (!acrossOthers) return std::nullopt;
    // Subtracting the grip puts the pressed point back under the pointer before clamping: pointer
    // 1930 and grip 50 give 1880, which a monitor starting at 1920 raises to 1920.
    const PixelRect dropped{WithinSpan(x - grip.Left, window.Width, target->Left, target->Right()),
        WithinSpan(y - grip.Top, window.Height, target->Top, target->Bottom()), window.Width, window.Height};
    if (!snap) return WindowPosition{dropped.Left, dropped.Top};
    return SnapToMonitorEdges(dropped, monitors, snapDistance);
}

bool DoubleClickWatch::Press(std::uint32_t timeMs, PointF at)
{
    // Unsigned difference: the clock's wrap between the presses still gives the time between.
    const bool paired = pending_ && timeMs - firstTime_ <= static_cast<std::uint32_t>(intervalMs_) &&
                        std::abs(at.X - firstAt_.X) <= distance_ && std::abs(at.Y - firstAt_.Y) <= distance_;
    if (paired) {
        pending_ = false;
        return true;
    }
    // A press too late or too far becomes the first of a new pair: with a 400 ms interval, presses
    // at 0, 500 and 700 on one spot pair the last two.
    pending_ = true;
    firstTime_ = timeMs;
    firstAt_ = at;
    return false;
}
