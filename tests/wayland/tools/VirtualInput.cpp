/*
 * Turns a test's mouse and key actions into requests on a virtual pointer and a virtual keyboard,
 * each made at its first use or ahead of time by Create. The actions only queue requests on the
 * session's connection, so success means sent, not yet handled. Button and KeyCode also note what
 * is down, and the destructor replays those notes as releases. The keyboard keeps an xkb state
 * beside the device, from which the modifiers sent to the compositor are worked out. The session
 * must be connected first and must outlive this object.
 */
#include "VirtualInput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

uint32_t EventTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A reading of 12 s and 345678901 ns becomes 12345. The 32 bits wrap after about 49.7 days,
    // which Wayland time stamps allow for, as their base is undefined.
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

VirtualInput::~VirtualInput()
{
    std::string ignored;
    // The loops run over copies, because Button and KeyCode erase the code from the very set being
    // walked.
    for (uint32_t code : std::set<uint32_t>(heldButtons_)) Button(code, false, ignored);
    for (uint32_t code : std::set<uint32_t>(heldKeys_)) KeyCode(code, false);
    if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
    if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
    // Waits until the compositor has handled the releases and the destroy requests; otherwise they
    // could still sit in the client's buffer when the connection is closed.
    if (session_.display) wl_display_roundtrip(session_.display);
    if (xkbState_) xkb_state_unref(xkbState_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkbContext_) xkb_context_unref(xkbContext_);
}

bool VirtualInput::EnsurePointer(std::string& error)
{
    if (pointer_) return true;
    if (!session_.pointerManager) {
        error = "the compositor offers no zwlr_virtual_pointer_manager_v1";
        return false;
    }
    // The protocol lets the seat be null here and leaves the choice to the compositor, so unlike
    // EnsureKeyboard this does not ask for one.
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(session_.pointerManager, session_.seat);
    return true;
}

bool VirtualInput::MoveTo(double x, double y, std::string& error)
{
    if (!EnsurePointer(error)) return false;
    // The compositor maps the extent onto the box around all outputs, so the point is given
    // relative to that box's corner with the box's own size as the extent.
    const LayoutBox box = session_.Layout();
    // The box is also empty when outputs exist but no xdg-output events gave them a size.
    if (box.width <= 0 || box.height <= 0) {
        error = "the compositor describes no outputs to place the pointer on";
        return false;
    }
    // The far edges count as inside, so x may equal box.x + box.width.
    if (x < box.x || y < box.y || x > box.x + box.width || y > box.y + box.height) {
        std::ostringstream text;
        text << "the point " << x << "," << y << " is outside the outputs (" << box.width << " x " << box.height
             << " at " << box.x << "," << box.y << ")";
        error = text.str();
        return false;
    }
    // Sixteen steps per logical pixel keep fractional targets exact enough.
    const double k = 16;
    // Taking off the corner first keeps the unsigned values from going negative. With a box 3840
    // wide at -1920, x = 10.3 gives 1930.3 * 16 + 0.5, cut to 30885 of 61440, which is 10.3125 in
    // the layout.
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, EventTime(), static_cast<uint32_t>((x - box.x) * k + 0.5),
        static_cast<uint32_t>((y - box.y) * k + 0.5), static_cast<uint32_t>(box.width * k),
        static_cast<uint32_t>(box.height * k));
    // The frame marks the end of one group of pointer events; receivers may hold the motion back
    // until it comes.
    zwlr_virtual_pointer_v1_frame(pointer_);
    return true;
}

bool VirtualInput::MoveBy(double dx, double dy, std::string& error)
{
    if (!EnsurePointer(error)) return false;
    // The offsets travel as 24.8 fixed point, so 1.5 is sent as 384 and steps below 1/256 are
    // lost. No check against the layout is made here.
    zwlr_virtual_pointer_v1_motion(pointer_, EventTime(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    zwlr_virtual_pointer_v1_frame(pointer_);
    return true;
}

bool VirtualInput::Button(uint32_t code, bool down, std::string& error)
{
    if (!EnsurePointer(error)) return false;
    zwlr_virtual_pointer_v1_button(
        pointer_, EventTime(), code, down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
    // A set, so a code pressed twice is released once at the end, and releasing one that is not
    // held changes nothing.
    if (down) {
        heldButtons_.insert(code);
    } else {
        heldButtons_.erase(code);
    }
    return true;
}

// Compiles a keymap, hands it to the compositor through a memory file and keeps it for KeycodeOf,
// so that both sides read the same key codes. The keymap has to be sent before any key: the
// protocol treats a key without one as an error.
bool VirtualInput::EnsureKeyboard(std::string& error)
{
    if (keyboard_) return true;
    if (!session_.keyboardManager || !session_.seat) {
        error = "the compositor offers no zwp_virtual_keyboard_manager_v1 (or no seat)";
        return false;
    }
    // The keymap of the environment's XKB_DEFAULT_* names, else xkbcommon's own default (us).
    xkbContext_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    keymap_ = xkbContext_ ? xkb_keymap_new_from_names(xkbContext_, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap_ ? xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (!text) {
        error = "xkbcommon could not make a keymap";
        return false;
    }
    // The size includes the closing zero byte, as readers take the mapped file for a C string.
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("test-keymap", MFD_CLOEXEC);
    bool written = fd >= 0;
    // write may take only part of the text, so it goes on from `done` until all is in; an error or
    // a write of nothing ends the loop with `written` false.
    for (size_t done = 0; written && done < size;) {
        const ssize_t n = write(fd, text + done, size - done);
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    std::free(text);
    if (!written) {
        if (fd >= 0) close(fd);
        error = "could not write the keymap to a memory file";
        return false;
    }
    xkbState_ = xkb_state_new(keymap_);
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(session_.keyboardManager, session_.seat);
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    // libwayland duplicates the descriptor when the request is queued, so this one can be closed
    // before any flush.
    close(fd);
    return true;
}

// Needs keymap_, so EnsureKeyboard comes first. Only the first layout and its unshifted level are
// searched, and the lowest matching keycode wins: with a us keymap "a" is found, while "A" gives 0
// because it needs Shift.
uint32_t VirtualInput::KeycodeOf(const std::string& keysymName) const
{
    xkb_keysym_t wanted = xkb_keysym_from_name(keysymName.c_str(), XKB_KEYSYM_NO_FLAGS);
    // The exact name goes first because case matters for letters; the second try lets "return"
    // stand for Return.
    if (wanted == XKB_KEY_NoSymbol) wanted = xkb_keysym_from_name(keysymName.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (wanted == XKB_KEY_NoSymbol) return 0;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= xkb_keymap_max_keycode(keymap_); ++code) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &syms);
        for (int i = 0; i < count; ++i)
            if (syms[i] == wanted) return code;
    }
    return 0;
}

bool VirtualInput::Key(const std::string& keysymName, bool down, std::string& error)
{
    if (!EnsureKeyboard(error)) return false;
    const uint32_t code = KeycodeOf(keysymName);
    if (code == 0) {
        error = "no key gives '" + keysymName + "' without modifiers in the keymap";
        return false;
    }
    KeyCode(code, down);
    return true;
}

void VirtualInput::KeyCode(uint32_t code, bool down)
{
    // xkb keycodes lie 8 above the evdev codes that Wayland carries: the A key is 38 in the keymap
    // and is sent as 30. heldKeys_ keeps the xkb number, so the destructor can pass it straight
    // back.
    zwp_virtual_keyboard_v1_key(
        keyboard_, EventTime(), code - 8, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (down) {
        heldKeys_.insert(code);
    } else {
        heldKeys_.erase(code);
    }
    // The modifier state follows the key, as a real keyboard's does.
    xkb_state_update_key(xkbState_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    const uint32_t mods[4] = {xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(xkbState_, XKB_STATE_LAYOUT_EFFECTIVE)};
    // Sent only on a change: pressing Shift_L sends new modifiers, a plain letter after it sends
    // none. The copy starts as zeros, which fits a keyboard with nothing held.
    if (std::memcmp(mods, sentModifiers_, sizeof mods) != 0) {
        zwp_virtual_keyboard_v1_modifiers(keyboard_, mods[0], mods[1], mods[2], mods[3]);
        std::memcpy(sentModifiers_, mods, sizeof mods);
    }
}
