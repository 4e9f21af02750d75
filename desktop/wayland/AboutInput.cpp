/*
 * Turns the seat's pointer, button and key events on one surface into AboutBox calls. A left press
 * starts the drag tracker before AboutBox has judged it, and the tracker is let go at once unless
 * AboutBox then reports dragging. While it is active, moves are measured against the window's
 * present frame; otherwise surface-local places are scaled straight to window pixels. Presses are
 * counted, so releases reach AboutBox only while one that began here is outstanding.
 */
#include "desktop/wayland/AboutInput.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cmath>

namespace {

int DoubleClickInterval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

double DoubleClickDistance() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

AboutKey KeyOf(std::uint32_t symbol)
{
    switch (symbol) {
    case XKB_KEY_Escape: return AboutKey::Escape;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return AboutKey::Return;
    default: return AboutKey::Other;
    }
}

}  // namespace

AboutInput::AboutInput(WaylandSeat& seat, AboutBox& box, AboutInputWindow& window)
    : seat_(seat), box_(box), window_(window), doubleClick_(DoubleClickInterval(), DoubleClickDistance())
{
    // Registered last, when every member is built. The seat must outlive this object, whose
    // destructor calls it again.
    seat_.AddListener(*this);
}

AboutInput::~AboutInput() { seat_.RemoveListener(*this); }

// The window's surface is null while it is hidden, so without the first test an event naming no
// surface would match.
bool AboutInput::IsOurs(wl_surface* surface) { return surface && surface == window_.InputSurface(); }

WindowPosition AboutInput::InWindow(double x, double y)
{
    const double scale = window_.InputScale();
    // Floor keeps places beyond the left or top edge outside: at scale 1.5, x = -0.4 gives -0.6
    // and so -1, where a bare cast would give 0.
    return {static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
}

void AboutInput::ShowCursorAt(WindowPosition at)
{
    const AboutCursor cursor = window_.CursorOver(window_.ControlAt(at.Left, at.Top));
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    window_.ShowCursor(cursor, enterSerial_);
}

void AboutInput::PointerEntered(wl_surface* surface, double x, double y, std::uint32_t serial)
{
    if (!IsOurs(surface)) return;
    // Stored before ShowCursorAt, which passes it on: Wayland accepts a cursor only with the
    // serial of the latest entry.
    enterSerial_ = serial;
    // Whatever shape the pointer had, it had it on another surface: this one names its own.
    cursor_.reset();
    pointer_ = InWindow(x, y);
    ShowCursorAt(*pointer_);
}

void AboutInput::PointerLeft(wl_surface* surface)
{
    if (!IsOurs(surface)) return;
    pointer_.reset();
    doubleClick_.Forget();
    // With a button held the pointer stays with the window; leaving now means it was taken away.
    if (buttonsHeld_ == 0) return;
    // Releases of these buttons that still arrive are then ignored, as no press is outstanding.
    buttonsHeld_ = 0;
    drag_.Release();
    box_.PointerLost();
}

void AboutInput::PointerMoved(wl_surface* surface, double x, double y)
{
    // Tested before the surface, so a drag goes on whichever surface the event names.
    if (drag_.Active()) {
        drag_.MovedTo(PointF{x, y}, window_.InputFrame());
        FeedDrag();
        return;
    }
    if (!IsOurs(surface)) return;
    const WindowPosition at = InWindow(x, y);
    pointer_ = at;
    ShowCursorAt(at);
    box_.PointerMoved(window_.ControlAt(at.Left, at.Top), at.Left, at.Top);
}

void AboutInput::PointerMovedBy(wl_surface*, double dx, double dy)
{
    if (!drag_.Active()) return;
    drag_.MovedBy(dx, dy);
    FeedDrag();
}

void AboutInput::FeedDrag()
{
    const WindowPosition at = drag_.In(window_.InputFrame());
    if (fed_ && fed_->Left == at.Left && fed_->Top == at.Top) return;
    fed_ = at;
    box_.PointerMoved(window_.ControlAt(at.Left, at.Top), at.Left, at.Top);
}

void AboutInput::ButtonChanged(const PointerButtonChange& change)
{
    if (change.Pressed) {
        if (!IsOurs(change.Surface)) return;
        ++buttonsHeld_;
        if (change.Button != MouseButton::Left) {
            // Left, right, left is thus two single presses, however quick.
            doubleClick_.Forget();
            const WindowPosition at = InWindow(change.X, change.Y);
            box_.PointerPressed(change.Button, AboutPress::Single, window_.ControlAt(at.Left, at.Top), at.Left, at.Top);
            return;
        }
        const PointF at{change.X, change.Y};
        const AboutPress press = doubleClick_.Press(change.TimeMs, at) ? AboutPress::Double : AboutPress::Single;
        // Taken as a drag's grip: the press is the drag's start whenever AboutBox makes it one.
        const WindowPosition grip =
            drag_.Press(at, window_.InputFrame(), window_.InputScale(), seat_.HasRelativeMotion());
        fed_ = grip;
        box_.PointerPressed(MouseButton::Left, press, window_.ControlAt(grip.Left, grip.Top), grip.Left, grip.Top);
        if (!box_.Dragging()) drag_.Release();
        return;
    }
    if (buttonsHeld_ == 0) return;
    --buttonsHeld_;
    AboutControlAt control;
    // During a drag the control is looked up at the tracker's place, not at the event's own.
    if (drag_.Active()) {
        const WindowPosition at = drag_.In(window_.InputFrame());
        control = window_.ControlAt(at.Left, at.Top);
    } else if (IsOurs(change.Surface)) {
        const WindowPosition at = InWindow(change.X, change.Y);
        control = window_.ControlAt(at.Left, at.Top);
    }
    // With no drag and the release over another surface, control is still as default-made.
    box_.PointerReleased(change.Button, control);
    if (!box_.Dragging()) drag_.Release();
}

void AboutInput::KeyChanged(const KeyChange& change)
{
    if (!change.Pressed || !IsOurs(change.Surface)) return;
    box_.KeyPressed(KeyOf(change.Symbol));
}
