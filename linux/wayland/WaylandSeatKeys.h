#pragma once
// The keyboard's keymap and state through xkbcommon: the keymap the compositor hands over as a
// file, the modifiers it reports, and each key's symbol under them.
#include <cstdint>
#include <string>

#include "interaction/Dragging.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class WaylandSeatKeys {
public:
    WaylandSeatKeys();
    ~WaylandSeatKeys();
    WaylandSeatKeys(const WaylandSeatKeys&) = delete;
    WaylandSeatKeys& operator=(const WaylandSeatKeys&) = delete;

    // A keymap in xkbcommon's text form, `size` bytes of the file `fd` (closed here either way).
    // False, with the reason in Problem() and the previous keymap kept, when it cannot be read.
    bool LoadKeymap(int fd, std::uint32_t size);
    bool HasKeymap() const { return state_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    // The compositor's report of the modifiers (masks in the keymap's own numbering).
    void UpdateModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    // All keys let go: the keyboard left the surface.
    void Reset();
    ModifierKeys Held() const;
    // The symbol of the key with the kernel's code `key` under the held modifiers; 0 without a
    // keymap or for a key that makes none.
    std::uint32_t SymbolOf(std::uint32_t key) const;

private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::string problem_;
};
