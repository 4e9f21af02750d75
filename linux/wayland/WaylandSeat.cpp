/*
 * Turns the events of one wl_seat and its pointer, relative pointer and keyboard into calls on the
 * registered listeners. Use attaches a seat, whose capabilities event then decides through
 * TakePointer and TakeKeyboard which devices are held. Each device's events land in Callbacks,
 * which first update the focus, position and key state kept in the seat object and then pass the
 * event on through Tell. That order matters, because a listener may ask the seat for its present
 * state while it is being told. Giving up a device that still has focus tells the listeners of a
 * leave, so they needn't treat a vanished device specially.
 */
#include "linux/wayland/WaylandSeat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>

#include "relative-pointer-unstable-v1-client-protocol.h"

namespace {

// BTN_MIDDLE has no case of its own: it falls to the default with the side buttons. The raw code
// travels along in PointerButtonChange::Code for a listener that must tell them apart.
MouseButton ButtonOfCode(std::uint32_t code)
{
    switch (code) {
    case BTN_LEFT: return MouseButton::Left;
    case BTN_RIGHT: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

bool AnyHeld(const ModifierKeys& held) { return held.Shift || held.Alt || held.Ctrl; }

bool SameKeys(const ModifierKeys& a, const ModifierKeys& b)
{
    return a.Shift == b.Shift && a.Alt == b.Alt && a.Ctrl == b.Ctrl;
}

}  // namespace

// The listeners' functions, one per event; the seat object comes back as `data`.
struct WaylandSeat::Callbacks {
    static WaylandSeat& Of(void* data) { return *static_cast<WaylandSeat*>(data); }

    // --- wl_seat (no data once the seat object stopped listening to it)
    static void Capabilities(void* data, wl_seat*, std::uint32_t capabilities)
    {
        if (data) Of(data).CapabilitiesChanged(capabilities);
    }
    static void Name(void*, wl_seat*, const char*) {}

    // --- wl_pointer
    static void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
    {
        WaylandSeat& seat = Of(data);
        // Stored before the listeners are told, since the motion and button events that follow
        // name no surface and rely on it. The coordinates arrive as 24.8 fixed point: a raw 2688
        // is 10.5.
        seat.pointerFocus_ = surface;
        seat.pointerX_ = wl_fixed_to_double(x);
        seat.pointerY_ = wl_fixed_to_double(y);
        seat.Tell([&](SeatListener& l) { l.PointerEntered(surface, seat.pointerX_, seat.pointerY_, serial); });
    }
    static void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface)
    {
        WaylandSeat& seat = Of(data);
        // Cleared first, so PointerFocus() is already null inside PointerLeft; the surface being
        // left comes from the event itself.
        seat.pointerFocus_ = nullptr;
        seat.Tell([&](SeatListener& l) { l.PointerLeft(surface); });
    }
    static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
    {
        WaylandSeat& seat = Of(data);
        seat.pointerX_ = wl_fixed_to_double(x);
        seat.pointerY_ = wl_fixed_to_double(y);
        seat.Tell([&](SeatListener& l) { l.PointerMoved(seat.pointerFocus_, seat.pointerX_, seat.pointerY_); });
    }
    static void Button(
        void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button, std::uint32_t state)
    {
        WaylandSeat& seat = Of(data);
        // The event brings only button, state, serial and time. Surface and position are those of
        // the last enter or motion.
        const PointerButtonChange change{.Surface = seat.pointerFocus_,
            .X = seat.pointerX_,
            .Y = seat.pointerY_,
            .Button = ButtonOfCode(button),
            .Code = button,
            .Pressed = state == WL_POINTER_BUTTON_STATE_PRESSED,
            .Serial = serial,
            .TimeMs = time};
        seat.Tell([&](SeatListener& l) { l.ButtonChanged(change); });
    }
    // Scrolling is not passed on, yet the slots must be filled: libwayland aborts when an event
    // arrives for a listener entry that is null.
    static void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void Frame(void*, wl_pointer*) {}
    static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

    // --- zwp_relative_pointer_v1
    static void RelativeMotion(void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t dx,
        wl_fixed_t dy, wl_fixed_t, wl_fixed_t)
    {
        // The accelerated motion: the one the pointer made on screen.
        WaylandSeat& seat = Of(data);
        const double x = wl_fixed_to_double(dx);
        const double y = wl_fixed_to_double(dy);
        // The event names no surface, so the pointer's focus stands in for it, and that is null
        // after a leave.
        seat.Tell([&](SeatListener& l) { l.PointerMovedBy(seat.pointerFocus_, x, y); });
    }

    // --- wl_keyboard
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
    {
        WaylandSeat& seat = Of(data);
        // The descriptor is the client's to close. This path never reaches LoadKeymap, which
        // otherwise closes it, so it would leak here.
        if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
            ::close(fd);
            std::fprintf(stderr, "sorvane: the keyboard's keymap is in a form xkbcommon does not read\n");
            return;
        }
        if (!seat.keys_.LoadKeymap(fd, size))
            std::fprintf(stderr, "sorvane: the keyboard's keymap: %s\n", seat.keys_.Problem().c_str());
    }
    static void KeyboardEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*)
    {
        // The keys already held come as the modifiers event that follows.
        WaylandSeat& seat = Of(data);
        seat.keyboardFocus_ = surface;
        seat.Tell([&](SeatListener& l) { l.KeyboardEntered(surface, serial); });
    }
    static void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface)
    {
        WaylandSeat& seat = Of(data);
        seat.keyboardFocus_ = nullptr;
        // Must be read before Reset, which clears the masks that Held looks at.
        const bool held = AnyHeld(seat.keys_.Held());
        seat.keys_.Reset();
        seat.Tell([&](SeatListener& l) { l.KeyboardLeft(surface); });
        // Told only if Shift, Alt or Ctrl was down, and after KeyboardLeft. The surface comes from
        // the event because keyboardFocus_ is already null.
        if (held) seat.Tell([&](SeatListener& l) { l.ModifiersChanged(surface, ModifierKeys{}); });
    }
    static void Key(
        void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key, std::uint32_t state)
    {
        WaylandSeat& seat = Of(data);
        // The symbol is looked up under the modifiers of the last modifiers event, so the same key
        // can give another symbol on release than on press if Shift changed in between.
        const KeyChange change{.Surface = seat.keyboardFocus_,
            .Symbol = seat.keys_.SymbolOf(key),
            .Pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED,
            .Serial = serial,
            .TimeMs = time};
        seat.Tell([&](SeatListener& l) { l.KeyChanged(change); });
    }
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
        std::uint32_t locked, std::uint32_t group)
    {
        WaylandSeat& seat = Of(data);
        // Held is compared before and after because the event also reports changes that listeners
        // have no field for. Turning Caps Lock on or switching the layout updates keys_, and with
        // it later symbols, but tells nobody.
        const ModifierKeys before = seat.keys_.Held();
        seat.keys_.UpdateModifiers(depressed, latched, locked, group);
        const ModifierKeys after = seat.keys_.Held();
        if (!SameKeys(after, before))
            seat.Tell([&](SeatListener& l) { l.ModifiersChanged(seat.keyboardFocus_, after); });
    }
    static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    // The entries are positional and must follow the order of the protocol's events. libwayland
    // keeps the pointer to the table rather than a copy, so these need static storage.
    static constexpr wl_seat_listener SeatEvents{Capabilities, Name};
    static constexpr wl_pointer_listener PointerEvents{
        Enter, Leave, Motion, Button, Axis, Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};
    static constexpr zwp_relative_pointer_v1_listener RelativeEvents{RelativeMotion};
    static constexpr wl_keyboard_listener KeyboardEvents{
        Keymap, KeyboardEnter, KeyboardLeave, Key, Modifiers, RepeatInfo};
};

WaylandSeat::WaylandSeat(zwp_relative_pointer_manager_v1* relativeManager) : relativeManager_(relativeManager) {}

// Giving up the devices may still tell listeners that the pointer or keyboard left, so whoever is
// registered at this point must still be alive.
WaylandSeat::~WaylandSeat()
{
    TakePointer(false);
    TakeKeyboard(false);
    // The seat stays the connection's: it must not call back into what is gone.
    if (seat_) wl_proxy_set_user_data(reinterpret_cast<wl_proxy*>(seat_), nullptr);
}

void WaylandSeat::Use(wl_seat* seat)
{
    // A proxy accepts a listener only once, so the same seat must not be set up a second time.
    if (seat == seat_) return;
    // Both devices have to be gone before the new seat reports its capabilities: TakePointer(true)
    // returns early while pointer_ is set and would keep the previous seat's device.
    TakePointer(false);
    TakeKeyboard(false);
    // The previous seat is not touched: it is gone when its owner tells of another (or of none).
    // A seat is bound afresh for each announcement, so the new one has no listener yet.
    seat_ = seat;
    // No device is taken here; that waits for the seat's capabilities event. With a null seat
    // nothing follows.
    if (seat_) wl_seat_add_listener(seat_, &Callbacks::SeatEvents, this);
}

void WaylandSeat::AddListener(SeatListener& listener)
{
    // A listener is held once however often it is added, so it hears each event once and a single
    // RemoveListener is enough.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void WaylandSeat::RemoveListener(SeatListener& listener) { std::erase(listeners_, &listener); }

// With A and B registered, A removing B during its call means B is skipped; a C added by A first
// hears the next event. The second lookup compares pointers only, so a listener deleted after
// removing itself is not touched.
template <typename Call>
void WaylandSeat::Tell(Call call)
{
    // A listener may add or remove listeners while it is told (a popup closing): the list is
    // walked as it was, and one removed meanwhile is not told.
    const std::vector<SeatListener*> listeners = listeners_;
    for (SeatListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) call(*listener);
}

// Each event carries the full set of capabilities, not a change to it. Pointer is bit 1 and
// keyboard bit 2: a 3 takes both, and a later 2 releases the pointer while leaving the keyboard as
// it is.
void WaylandSeat::CapabilitiesChanged(std::uint32_t capabilities)
{
    TakePointer((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0);
    TakeKeyboard((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0);
}

void WaylandSeat::TakePointer(bool wanted)
{
    // Already in the wanted state: a repeated capabilities event neither takes a second pointer
    // nor disturbs the focus.
    if (wanted == (pointer_ != nullptr)) return;
    if (!wanted) {
        // Made from the pointer, so it goes before it.
        if (relativePointer_) zwp_relative_pointer_v1_destroy(relativePointer_);
        relativePointer_ = nullptr;
        // The release request tells the compositor too, but only exists from a certain version of
        // the interface. Sending it to an older one is a protocol error, so there the proxy is
        // just destroyed on this side.
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(pointer_)) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(pointer_);
        else
            wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        // No leave event can arrive through a destroyed proxy, so the listeners are told here. By
        // then HasPointer(), HasRelativeMotion() and PointerFocus() already say the pointer is
        // gone.
        if (pointerFocus_) {
            wl_surface* was = pointerFocus_;
            pointerFocus_ = nullptr;
            Tell([&](SeatListener& l) { l.PointerLeft(was); });
        }
        return;
    }
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &Callbacks::PointerEvents, this);
    // Without the manager relativePointer_ stays null, and HasRelativeMotion() tells listeners to
    // rely on PointerMoved alone.
    if (relativeManager_) {
        relativePointer_ = zwp_relative_pointer_manager_v1_get_relative_pointer(relativeManager_, pointer_);
        zwp_relative_pointer_v1_add_listener(relativePointer_, &Callbacks::RelativeEvents, this);
    }
}

// Works as TakePointer does, with the key state to look after as well.
void WaylandSeat::TakeKeyboard(bool wanted)
{
    if (wanted == (keyboard_ != nullptr)) return;
    if (!wanted) {
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(keyboard_)) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard_);
        else
            wl_keyboard_destroy(keyboard_);
        keyboard_ = nullptr;
        if (keyboardFocus_) {
            wl_surface* was = keyboardFocus_;
            keyboardFocus_ = nullptr;
            // The same order as in KeyboardLeave: read the held keys, reset them, tell of the
            // leave, then of the modifiers. Reset keeps the keymap.
            const bool held = AnyHeld(keys_.Held());
            keys_.Reset();
            Tell([&](SeatListener& l) { l.KeyboardLeft(was); });
            if (held) Tell([&](SeatListener& l) { l.ModifiersChanged(was, ModifierKeys{}); });
        }
        return;
    }
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &Callbacks::KeyboardEvents, this);
}
