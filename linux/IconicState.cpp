#include "linux/IconicState.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The ICCCM's value for a window its manager has iconified.
constexpr std::uint32_t IconicState = 3;

}  // namespace

bool WindowIsIconic(xcb_connection_t* connection, std::uint32_t window)
{
    static constexpr char name[] = "WM_STATE";
    const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    // The property's first word is the state; its type is the atom of the same name.
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, atom->atom, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4) return false;
    std::uint32_t state = 0;
    std::memcpy(&state, xcb_get_property_value(property.get()), sizeof state);
    return state == IconicState;
}
