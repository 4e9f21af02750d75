// The main window's popup menu: the popups open from its surface at a right press, the gadget's
// marks and captions shown in them, the keyboard taken while they are open, and the choice handed
// to the gadget.
#include "desktop/wayland/WaylandMainWindow.h"

#include "desktop/wayland/MenuPopups.h"

void WaylandMainWindow::StartMenu()
{
    MenuPopups::Events events;
    events.OpenChanged = [this](bool open) { SetKeyboardOnDemand(open); };
    events.Chosen = [this](MenuItem item) {
        if (!inputStopped_) gadget_->MenuChosen(item);
    };
    menu_ = std::make_unique<MenuPopups>(connection_, *seat_, fonts_, scale_, std::move(events));
    for (int i = 0; i < MenuItemCount; ++i) {
        const MenuItem item = MenuItemAt(i);
        menu_->SetMark(item, MenuMark(item));
        menu_->SetCaption(item, MenuCaptionOf(item));
    }
}

void WaylandMainWindow::OpenMenuAt(PointF at, std::uint32_t serial)
{
    // Nothing to open it from while the window is off the screen (minimised, it has no surface).
    if (inputStopped_ || !surface_) return;
    menu_->OpenAt(surface_->Surface().Role(), at, serial, scale_);
}

void WaylandMainWindow::DropSurface()
{
    if (menu_) menu_->Close();
    surface_.reset();
}
