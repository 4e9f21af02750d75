// The main window's side of its input: the seat it listens to, what it tells the input of itself
// (its surface, its bare background) and the keyboard it takes on demand.
#include "desktop/wayland/WaylandMainWindow.h"

#include "desktop/wayland/MenuPopups.h"
#include "linux/wayland/WaylandConnection.h"

void WaylandMainWindow::StartInput()
{
    seat_ = std::make_unique<WaylandSeat>(connection_.RelativePointerManager());
    input_ = std::make_unique<MainWindowInput>(*seat_, static_cast<Desktop&>(*this), static_cast<InputWindow&>(*this));
    input_->SetGadget(gadget_.get());
    seatWatch_ = connection_.WatchSeat([this](wl_seat* seat) { seat_->Use(seat); });
    StartMenu();
}

wl_surface* WaylandMainWindow::InputSurface() { return surface_ ? surface_->Surface().Surface() : nullptr; }

bool WaylandMainWindow::IsBareBackground(int x, int y)
{
    // As on the other front-ends: the title panel and the gauges are not the background.
    if (panel_.Area().Contains(PixelRect{x, y, 1, 1})) return false;
    return !gauges_.Board().IsOnGauge(x, y);
}

void WaylandMainWindow::WantKeyboard(bool wanted)
{
    const bool before = KeyboardOnDemand();
    keyboardWanted_ = wanted;
    if (!surface_ || KeyboardOnDemand() == before) return;
    surface_->Surface().SetKeyboardOnDemand(KeyboardOnDemand());
    surface_->Surface().Commit();
}
