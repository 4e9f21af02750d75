#include "desktop/wayland/MainWindowInput.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

#include "behaviour/Desktop.h"
#include "behaviour/Gadget.h"
#include "geometry/Scaling.h"

namespace {

int DoubleClickInterval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

double DoubleClickDistance() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

}  // namespace

MainWindowInput::MainWindowInput(WaylandSeat& seat, Desktop& desktop, InputWindow& window)
    : seat_(seat), desktop_(desktop), window_(window), doubleClick_(DoubleClickInterval(), DoubleClickDistance())
{
    seat_.AddListener(*this);
}

MainWindowInput::~MainWindowInput() { seat_.RemoveListener(*this); }

void MainWindowInput::Stop()
{
    if (drag_.Active()) {
        drag_.Release();
        window_.HoldOutput(false);
    }
    stopped_ = true;
    window_.WantKeyboard(false);
}

bool MainWindowInput::IsOurs(wl_surface* surface)
{
    return !stopped_ && gadget_ && surface && surface == window_.InputSurface();
}

void MainWindowInput::PointerEntered(wl_surface* surface, double, double, std::uint32_t)
{
    if (!IsOurs(surface)) return;
    pointerInside_ = true;
    window_.WantKeyboard(true);
}

void MainWindowInput::PointerLeft(wl_surface*)
{
    // Whatever the surface: the one left may be one the window no longer shows on (it went to
    // another output).
    if (stopped_ || !gadget_ || !pointerInside_) return;
    pointerInside_ = false;
    doubleClick_.Forget();
    if (!drag_.Active()) window_.WantKeyboard(false);
}

void MainWindowInput::PointerMoved(wl_surface*, double x, double y)
{
    // During the press the compositor keeps the pointer on the pressed surface, wherever it goes.
    if (stopped_ || !drag_.Active()) return;
    drag_.MovedTo(PointF{x, y}, desktop_.WindowRect());
    FeedDrag();
}

void MainWindowInput::PointerMovedBy(wl_surface*, double dx, double dy)
{
    if (stopped_ || !drag_.Active()) return;
    drag_.MovedBy(dx, dy);
    FeedDrag();
}

void MainWindowInput::ButtonChanged(const PointerButtonChange& change)
{
    if (stopped_ || !gadget_) return;
    if (change.Pressed) {
        if (IsOurs(change.Surface)) Pressed(change);
        return;
    }
    // Any button's release ends a drag, as the gadget's rules have it; one that began elsewhere
    // is none of the gadget's business.
    if (drag_.Active() || IsOurs(change.Surface)) Released();
}

void MainWindowInput::Pressed(const PointerButtonChange& change)
{
    const PixelRect window = desktop_.WindowRect();
    const double scale = desktop_.Scale();
    const PointF at{change.X, change.Y};
    if (change.Button != MouseButton::Left) {
        doubleClick_.Forget();
        gadget_->MousePressed(
            change.Button, static_cast<int>(std::lround(at.X * scale)), static_cast<int>(std::lround(at.Y * scale)));
        if (change.Button == MouseButton::Right) window_.OpenMenuAt(at, change.Serial);
        return;
    }
    if (drag_.Active()) return;
    const WindowPosition grip = drag_.Press(at, window, scale, seat_.HasRelativeMotion());
    fed_ = WindowPosition{window.Left + grip.Left, window.Top + grip.Top};
    window_.HoldOutput(true);
    window_.WantKeyboard(true);
    gadget_->MousePressed(MouseButton::Left, grip.Left, grip.Top);
    if (doubleClick_.Press(change.TimeMs, at) && window_.IsBareBackground(grip.Left, grip.Top))
        gadget_->BackgroundDoubleClicked();
}

void MainWindowInput::Released()
{
    if (drag_.Active()) EndDrag();
    gadget_->MouseReleased();
    if (!pointerInside_) window_.WantKeyboard(false);
}

void MainWindowInput::EndDrag()
{
    const PixelRect window = desktop_.WindowRect();
    const ModifierKeys held = seat_.HeldModifiers();
    const auto dropped = PlaceAfterDrop(window, drag_.Place(), drag_.Grip(), desktop_.Monitors(),
        !(held.Ctrl || held.Shift), ScaledLength(DesignedSnapDistance, desktop_.Scale()));
    drag_.Release();
    fed_.reset();
    // Placed while the window still holds its output, in the pixels of that output's scale; let go,
    // it goes to the output holding it, perhaps at another scale. Both before the gadget hears of
    // the release, so that the place it records is the new one.
    if (dropped) desktop_.MoveWindow(dropped->Left, dropped->Top);
    window_.HoldOutput(false);
}

void MainWindowInput::FeedDrag()
{
    const PixelRect window = desktop_.WindowRect();
    const WindowPosition in = drag_.In(window);
    const WindowPosition place{window.Left + in.Left, window.Top + in.Top};
    // The surface-local motion and the relative motion of one move come both: the second one
    // changes nothing.
    if (fed_ && *fed_ == place) return;
    fed_ = place;
    gadget_->MouseMoved(in.Left, in.Top);
}

void MainWindowInput::ModifiersChanged(wl_surface* surface, const ModifierKeys& held)
{
    if (stopped_ || !gadget_) return;
    if (!drag_.Active() && surface != window_.InputSurface()) return;
    gadget_->KeysChanged(held);
}
