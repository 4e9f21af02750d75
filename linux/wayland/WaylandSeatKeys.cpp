/*
 * Keeps an xkbcommon context, keymap and state for one keyboard and answers which modifiers are
 * held and what symbol a key makes. LoadKeymap builds the keymap and state, UpdateModifiers and
 * Reset set the state's masks, and Held and SymbolOf read them. Until a keymap has loaded, updates
 * do nothing and the answers are empty.
 */
#include "linux/wayland/WaylandSeatKeys.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cerrno>
#include <cstring>

namespace {

// The kernel's key codes start 8 below the X ones xkbcommon counts in.
constexpr std::uint32_t KernelToXkbOffset = 8;

// Effective covers pressed, latched and locked alike. The call returns -1 for a modifier the
// keymap lacks, which the comparison turns into not held.
bool IsActive(xkb_state* state, const char* name)
{
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

}  // namespace

WaylandSeatKeys::WaylandSeatKeys() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandSeatKeys::~WaylandSeatKeys()
{
    // The unref functions accept null, so this also works when no keymap was ever loaded.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

bool WaylandSeatKeys::LoadKeymap(int fd, std::uint32_t size)
{
    if (!context_) {
        problem_ = "xkbcommon has no context";
        ::close(fd);
        return false;
    }
    if (size == 0) {
        problem_ = "the keymap is empty";
        ::close(fd);
        return false;
    }
    // Private: since version 7 of the seat the compositor may hand out a file only it can write.
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved at once, because close may overwrite errno before the message is made.
    const int mapError = errno;
    ::close(fd);
    if (bytes == MAP_FAILED) {
        problem_ = std::string("the keymap cannot be read: ") + std::strerror(mapError);
        return false;
    }
    // The text may or may not end in a NUL within `size`; xkbcommon takes it with its length.
    const char* text = static_cast<const char*>(bytes);
    // Trailing NULs are dropped: four bytes "abc" and a NUL give a length of 3.
    std::size_t length = size;
    while (length > 0 && text[length - 1] == '\0') --length;
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context_, text, length, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ::munmap(bytes, size);
    if (!keymap) {
        problem_ = "the keymap is not one xkbcommon can read";
        return false;
    }
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        problem_ = "xkbcommon cannot keep a state for the keymap";
        return false;
    }
    // Replaced only once both new objects exist, which is how a failure keeps the old pair. The
    // new state starts with no modifiers until the next UpdateModifiers.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    problem_.clear();
    return true;
}

void WaylandSeatKeys::UpdateModifiers(
    std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group)
{
    if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandSeatKeys::Reset()
{
    if (state_) xkb_state_update_mask(state_, 0, 0, 0, 0, 0, 0);
}

ModifierKeys WaylandSeatKeys::Held() const
{
    if (!state_) return ModifierKeys{};
    return ModifierKeys{
        IsActive(state_, XKB_MOD_NAME_SHIFT), IsActive(state_, XKB_MOD_NAME_ALT), IsActive(state_, XKB_MOD_NAME_CTRL)};
}

std::uint32_t WaylandSeatKeys::SymbolOf(std::uint32_t key) const
{
    if (!state_) return 0;
    // The A key is 30 to the kernel and 38 to xkbcommon.
    return xkb_state_key_get_one_sym(state_, key + KernelToXkbOffset);
}
