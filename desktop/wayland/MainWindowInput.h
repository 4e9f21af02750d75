#pragma once
// The main window's input on Wayland: the seat's events on the window's surface handed to the
// gadget as the other front-ends hand theirs. A left press anywhere starts a drag, followed by the
// pointer's place this front-end keeps (DragInput.h); the held Ctrl and Shift reach the gadget
// through the keyboard the surface takes while the pointer is on it; a release over another
// output moves the window there; a double-click on the bare background minimises it; a right
// press asks the window for the popup menu.
#include <cstdint>
#include <optional>

#include "desktop/wayland/DragInput.h"
#include "linux/wayland/WaylandSeat.h"

class Desktop;
class Gadget;
struct wl_surface;

// What the input needs of the main window besides the Desktop calls.
class InputWindow {
public:
    virtual ~InputWindow() = default;
    // The surface the window shows on now; null while it has none.
    virtual wl_surface* InputSurface() = 0;
    // Whether the window's pixel (its own device pixels) is the bare background: on no gauge and
    // not on the title panel, where a double-click minimises as on the other front-ends.
    virtual bool IsBareBackground(int x, int y) = 0;
    // While held, the window stays on its output whatever place it is moved to: the drag's pointer
    // is the surface's until the release, which then places it, on another output if need be.
    virtual void HoldOutput(bool held) = 0;
    // Whether the input wants the keyboard (on demand): while the pointer is on the window or a
    // drag goes on, so that Ctrl and Shift are heard.
    virtual void WantKeyboard(bool wanted) = 0;
    // A right press at `at` (surface-local, logical pixels), with the press's serial: where the
    // popup menu opens.
    virtual void OpenMenuAt(PointF at, std::uint32_t serial) = 0;
};

// The seat's events come in through SeatListener.
class MainWindowInput final : public SeatListener {
public:
    // Listens to the seat until it ends. The double-click's interval and distance are the
    // desktop's (Qt's style hints).
    MainWindowInput(WaylandSeat& seat, Desktop& desktop, InputWindow& window);
    ~MainWindowInput() override;
    MainWindowInput(const MainWindowInput&) = delete;
    MainWindowInput& operator=(const MainWindowInput&) = delete;

    // The gadget the events go to; none until it is made.
    void SetGadget(Gadget* gadget) { gadget_ = gadget; }
    // The program is ending: nothing more reaches the gadget; a drag under way is let go.
    void Stop();
    bool IsDragging() const { return drag_.Active(); }

    void PointerEntered(wl_surface* surface, double x, double y, std::uint32_t serial) override;
    void PointerLeft(wl_surface* surface) override;
    void PointerMoved(wl_surface* surface, double x, double y) override;
    void PointerMovedBy(wl_surface* surface, double dx, double dy) override;
    void ButtonChanged(const PointerButtonChange& change) override;
    void ModifiersChanged(wl_surface* surface, const ModifierKeys& held) override;

private:
    bool IsOurs(wl_surface* surface);
    void Pressed(const PointerButtonChange& change);
    void Released();
    // The pointer's place handed to the gadget when it moved by a whole pixel.
    void FeedDrag();
    void EndDrag();

    WaylandSeat& seat_;
    Desktop& desktop_;
    InputWindow& window_;
    Gadget* gadget_ = nullptr;
    DragPointer drag_;
    DoubleClickWatch doubleClick_;
    std::optional<WindowPosition> fed_;
    bool pointerInside_ = false;
    bool stopped_ = false;
};
