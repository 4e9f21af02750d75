#pragma once
// The seat's pointer, relative pointer and keyboard, told to whoever listens as plain events:
// which surface, where on it (surface-local, logical pixels), which button or key, pressed or
// released, the serial a popup or a focus request needs, and the held Ctrl, Shift and Alt.
// The pointer and the keyboard are taken anew whenever the seat's capabilities change: a seat
// may have neither when it is announced and gain a pointer later (a headless compositor's seat
// gets one only when a virtual pointer is made).
#include <cstdint>
#include <memory>
#include <vector>

#include "interaction/Dragging.h"
#include "linux/wayland/WaylandSeatKeys.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

struct PointerButtonChange {
    wl_surface* Surface = nullptr;  // the surface the pointer is on; null when on none of ours
    double X = 0.0;                 // surface-local, logical pixels
    double Y = 0.0;
    MouseButton Button = MouseButton::Left;  // any button beyond the three counts as the middle
    std::uint32_t Code = 0;                  // the kernel's button code (BTN_LEFT, ...)
    bool Pressed = false;
    std::uint32_t Serial = 0;
    std::uint32_t TimeMs = 0;
};

struct KeyChange {
    wl_surface* Surface = nullptr;  // the surface that has the keyboard
    std::uint32_t Symbol = 0;       // the key's symbol (xkbcommon's keysym) under the held modifiers
    bool Pressed = false;
    std::uint32_t Serial = 0;
    std::uint32_t TimeMs = 0;
};

// Every call has an empty default: a listener takes only what it needs. Listeners must check the
// surface: the seat serves every surface of the connection.
class SeatListener {
public:
    virtual ~SeatListener() = default;
    virtual void PointerEntered(wl_surface* /*surface*/, double /*x*/, double /*y*/, std::uint32_t /*serial*/) {}
    virtual void PointerLeft(wl_surface* /*surface*/) {}
    // Surface-local; during a press some compositors keep them relative to where the surface was
    // when the button went down, even after it moved.
    virtual void PointerMoved(wl_surface* /*surface*/, double /*x*/, double /*y*/) {}
    // Relative motion (logical pixels, as the pointer moved on screen), only where the compositor
    // offers it; told before or after the surface-local motion of the same move.
    virtual void PointerMovedBy(wl_surface* /*surface*/, double /*dx*/, double /*dy*/) {}
    virtual void ButtonChanged(const PointerButtonChange& /*change*/) {}
    virtual void KeyboardEntered(wl_surface* /*surface*/, std::uint32_t /*serial*/) {}
    virtual void KeyboardLeft(wl_surface* /*surface*/) {}
    virtual void KeyChanged(const KeyChange& /*change*/) {}
    // The held modifiers changed, on the surface that has the keyboard (all off when it leaves).
    virtual void ModifiersChanged(wl_surface* /*surface*/, const ModifierKeys& /*held*/) {}
};

class WaylandSeat {
public:
    // relativeManager may be null: then no relative motion is told.
    explicit WaylandSeat(zwp_relative_pointer_manager_v1* relativeManager);
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    // Listens to this seat from now on (null: to none), a seat freshly bound, as
    // WaylandConnection::WatchSeat tells of it; what was taken from the previous one is released.
    // The seat stays its owner's, and the connection must outlive this object.
    void Use(wl_seat* seat);

    void AddListener(SeatListener& listener);
    void RemoveListener(SeatListener& listener);

    bool HasPointer() const { return pointer_ != nullptr; }
    bool HasKeyboard() const { return keyboard_ != nullptr; }
    // Whether moves come as relative motion too.
    bool HasRelativeMotion() const { return relativePointer_ != nullptr; }
    wl_surface* PointerFocus() const { return pointerFocus_; }
    wl_surface* KeyboardFocus() const { return keyboardFocus_; }
    ModifierKeys HeldModifiers() const { return keys_.Held(); }
    // The pointer's place on PointerFocus(), surface-local.
    double PointerX() const { return pointerX_; }
    double PointerY() const { return pointerY_; }

private:
    struct Callbacks;
    friend struct Callbacks;

    void CapabilitiesChanged(std::uint32_t capabilities);
    void TakePointer(bool wanted);
    void TakeKeyboard(bool wanted);
    template <typename Call>
    void Tell(Call call);

    zwp_relative_pointer_manager_v1* relativeManager_;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    zwp_relative_pointer_v1* relativePointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    wl_surface* pointerFocus_ = nullptr;
    wl_surface* keyboardFocus_ = nullptr;
    double pointerX_ = 0.0;
    double pointerY_ = 0.0;
    WaylandSeatKeys keys_;
    std::vector<SeatListener*> listeners_;
};
