#pragma once
// A pointer and a keyboard of the compositor's seat made by a client (the wlroots virtual-pointer
// and virtual-keyboard protocols): what a test's user does with the mouse and the keys.
#include <cstdint>
#include <set>
#include <string>

#include "TestSession.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_v1;

class VirtualInput {
public:
    explicit VirtualInput(TestSession& session) : session_(session) {}
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;
    // Lets go of what is still held, so that the seat is not left with a button or key down.
    ~VirtualInput();

    // Adds both devices to the seat now. A client takes a pointer or keyboard only once the seat
    // announces one, and the compositor tells a surface the pointer entered only on a motion
    // after that: made before the client under test starts, they are there when it looks.
    bool Create(std::string& error) { return EnsurePointer(error) && EnsureKeyboard(error); }

    // Each answers false with a reason in `error`; the caller flushes and round-trips.
    bool MoveTo(double x, double y, std::string& error);  // the layout's logical coordinates
    bool MoveBy(double dx, double dy, std::string& error);
    bool Button(uint32_t code, bool down, std::string& error);
    bool Key(const std::string& keysymName, bool down, std::string& error);

    const std::set<uint32_t>& HeldButtons() const { return heldButtons_; }

private:
    bool EnsurePointer(std::string& error);
    bool EnsureKeyboard(std::string& error);
    uint32_t KeycodeOf(const std::string& keysymName) const;  // an xkb keycode, 0 for none
    void KeyCode(uint32_t code, bool down);

    TestSession& session_;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    xkb_context* xkbContext_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* xkbState_ = nullptr;
    std::set<uint32_t> heldButtons_;
    std::set<uint32_t> heldKeys_;  // xkb keycodes
    uint32_t sentModifiers_[4] = {};
};

// Milliseconds of the monotonic clock, the time stamps of input events.
uint32_t EventTime();
