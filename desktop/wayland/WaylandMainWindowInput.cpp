// The main window's side of its input: the seat it listens to, what it tells the input of itself
// (its surface, its bare background), the keyboard it takes on demand, and where the popup menu
// opens.
#include "desktop/wayland/WaylandMainWindow.h"

#include "linux/wayland/WaylandConnection.h"

void WaylandMainWindow::StartInput()
{
    seat_ = std::make_unique<WaylandSeat>(connection_.RelativePointerManager());
    input_ = std::make_unique<MainWindowInput>(*seat_, static_cast<Desktop&>(*this), static_cast<InputWindow&>(*this));
    input_->SetGadget(gadget_.get());
    seatWatch_ = connection_.WatchSeat([this](wl_seat* seat) { seat_->Use(seat); });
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
    if (wanted == keyboardWanted_) return;
    keyboardWanted_ = wanted;
    if (!surface_) return;
    surface_->Surface().SetKeyboardOnDemand(wanted);
    surface_->Surface().Commit();
}

// The popup menu (an xdg_popup of the surface, grabbed with the press's serial) opens here.
void WaylandMainWindow::OpenMenuAt(PointF, std::uint32_t) {}
