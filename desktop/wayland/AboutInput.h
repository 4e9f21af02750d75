#pragma once
// The About window's input on Wayland: the seat's events on its surface handed to AboutBox as the
// other front-ends hand theirs: each press, move and release with the point in window pixels and
// the control under it, Escape and Return from the keyboard, and the pointer's shape named by the
// control it is over. While the window is dragged its surface moves under the pointer, so the
// pointer's place is kept as the main window's drag keeps it (DragInput.h), not read from the
// surface-local places alone.
#include <cstdint>
#include <optional>

#include "behaviour/AboutBox.h"
#include "desktop/wayland/DragInput.h"
#include "linux/wayland/WaylandSeat.h"

struct wl_surface;

// What the input needs of the About window.
class AboutInputWindow {
public:
    virtual ~AboutInputWindow() = default;
    // The surface the window shows on now; null while it is hidden.
    virtual wl_surface* InputSurface() = 0;
    // Window pixels per logical pixel of the surface.
    virtual double InputScale() = 0;
    // The window's place and size in the pixels AboutBox moves it in.
    virtual PixelRect InputFrame() = 0;
    // The front-most control at a window pixel, none for the bare background.
    virtual AboutControlAt ControlAt(int x, int y) = 0;
    // The pointer's shape over that control (DrawnAboutWindow::CursorOver).
    virtual AboutCursor CursorOver(AboutControlAt control) = 0;
    // The pointer's shape over the window; serial is the pointer's latest entry onto it.
    virtual void ShowCursor(AboutCursor cursor, std::uint32_t serial) = 0;
};

class AboutInput final : public SeatListener {
public:
    // Listens to the seat until it ends; box and window must outlive it. The double-click's
    // interval and distance are the desktop's (Qt's style hints).
    AboutInput(WaylandSeat& seat, AboutBox& box, AboutInputWindow& window);
    ~AboutInput() override;
    AboutInput(const AboutInput&) = delete;
    AboutInput& operator=(const AboutInput&) = delete;

    void PointerEntered(wl_surface* surface, double x, double y, std::uint32_t serial) override;
    void PointerLeft(wl_surface* surface) override;
    void PointerMoved(wl_surface* surface, double x, double y) override;
    void PointerMovedBy(wl_surface* surface, double dx, double dy) override;
    void ButtonChanged(const PointerButtonChange& change) override;
    void KeyChanged(const KeyChange& change) override;

private:
    bool IsOurs(wl_surface* surface);
    // A surface-local place in window pixels.
    WindowPosition InWindow(double x, double y);
    void ShowCursorAt(WindowPosition at);
    // The dragged pointer's place handed to AboutBox when it moved by a whole pixel.
    void FeedDrag();

    WaylandSeat& seat_;
    AboutBox& box_;
    AboutInputWindow& window_;
    DragPointer drag_;
    DoubleClickWatch doubleClick_;
    // Where the pointer is on the window while it is on it (window pixels).
    std::optional<WindowPosition> pointer_;
    std::optional<WindowPosition> fed_;
    std::uint32_t enterSerial_ = 0;
    std::optional<AboutCursor> cursor_;
    // Buttons went down on the window and are not all up yet: their releases are ours.
    int buttonsHeld_ = 0;
};
