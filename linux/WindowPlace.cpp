#include "linux/WindowPlace.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

}  // namespace

std::optional<ScreenPlace> WindowPlaceOnScreen(xcb_connection_t* connection, std::uint32_t window)
{
    // A window manager's frame lies between the window and the root: the root's coordinates
    // of the window's corner, not the window's own offset, say where it is.
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry) return std::nullopt;
    const ReplyPtr<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr));
    if (!corner) return std::nullopt;
    return ScreenPlace{corner->dst_x, corner->dst_y};
}

void RequestWindowPlace(xcb_connection_t* connection, std::uint32_t window, ScreenPlace place)
{
    // Coordinates go as 32-bit words; a negative one keeps its two's-complement bits.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(place.Left), static_cast<std::uint32_t>(place.Top)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
}
