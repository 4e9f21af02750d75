/*
 * Loads the cursor theme at the size for the wanted scale, finds a picture by name, and commits it
 * to one reused surface that is handed to the seat. The theme is kept between calls and loaded
 * again only when the scale changes or no theme is held.
 */
#include "linux/wayland/PointerCursors.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "linux/wayland/WaylandConnection.h"
#include "linux/wayland/WaylandSeat.h"

namespace {

constexpr int DefaultCursorSize = 24;

int CursorSize()
{
    const char* size = std::getenv("XCURSOR_SIZE");
    if (!size) return DefaultCursorSize;
    char* end = nullptr;
    const long value = std::strtol(size, &end, 10);
    // The whole text must be a number from 1 to 256; "24px", an empty value or an overflowing one
    // gives the default.
    return end != size && *end == '\0' && value > 0 && value <= 256 ? static_cast<int>(value) : DefaultCursorSize;
}

}  // namespace

PointerCursors::PointerCursors(WaylandConnection& connection) : connection_(connection) {}

PointerCursors::~PointerCursors()
{
    if (surface_) wl_surface_destroy(surface_);
    if (theme_) wl_cursor_theme_destroy(theme_);
}

wl_cursor* PointerCursors::Find(Shape shape)
{
    // The names themes have carried under both conventions, the older first.
    const char* const arrows[] = {"left_ptr", "default"};
    // Both arrays need the same length, or the conditional in the loop no longer yields an array
    // to iterate over.
    const char* const hands[] = {"hand2", "pointer"};
    for (const char* name : shape == Shape::Hand ? hands : arrows)
        if (wl_cursor* cursor = wl_cursor_theme_get_cursor(theme_, name)) return cursor;
    return nullptr;
}

bool PointerCursors::Show(WaylandSeat& seat, Shape shape, int scale, std::uint32_t serial)
{
    scale = std::max(scale, 1);
    if (!theme_ || themeScale_ != scale) {
        if (theme_) wl_cursor_theme_destroy(theme_);
        theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, connection_.Shm());
        themeScale_ = scale;
    }
    if (!theme_) return false;
    wl_cursor* cursor = Find(shape);
    if (!cursor || cursor->image_count == 0) return false;
    // Only the first picture is used, so an animated cursor stands still. Its buffer belongs to
    // the theme and must not be destroyed here.
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer) return false;
    if (!surface_) surface_ = wl_compositor_create_surface(connection_.Compositor());
    wl_surface_attach(surface_, buffer, 0, 0);
    wl_surface_set_buffer_scale(surface_, scale);
    wl_surface_damage_buffer(
        surface_, 0, 0, static_cast<std::int32_t>(image->width), static_cast<std::int32_t>(image->height));
    wl_surface_commit(surface_);
    // The hotspot is in buffer pixels and the seat gets surface coordinates: 9 at scale 2 becomes
    // 4.
    seat.SetCursor(
        surface_, static_cast<int>(image->hotspot_x) / scale, static_cast<int>(image->hotspot_y) / scale, serial);
    return true;
}
