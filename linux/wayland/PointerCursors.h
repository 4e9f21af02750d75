#pragma once
// The pointer's shapes over the gadget's surfaces, from the desktop's cursor theme
// (XCURSOR_THEME and XCURSOR_SIZE, as other Wayland clients read them; else the default theme at
// 24 pixels), drawn at the scale of the output under the pointer on a surface of their own.
#include <cstdint>

class WaylandConnection;
class WaylandSeat;
struct wl_cursor;
struct wl_cursor_theme;
struct wl_surface;

class PointerCursors {
public:
    enum class Shape { Arrow, Hand };

    // The connection must outlive this. The theme is read at the first Show.
    explicit PointerCursors(WaylandConnection& connection);
    ~PointerCursors();
    PointerCursors(const PointerCursors&) = delete;
    PointerCursors& operator=(const PointerCursors&) = delete;

    // The seat's pointer, which entered one of the gadget's surfaces with serial, takes the shape
    // at a whole scale. False when the theme has no picture for it: then it keeps the one it has.
    bool Show(WaylandSeat& seat, Shape shape, int scale, std::uint32_t serial);

private:
    wl_cursor* Find(Shape shape);

    WaylandConnection& connection_;
    wl_cursor_theme* theme_ = nullptr;
    int themeScale_ = 0;
    wl_surface* surface_ = nullptr;
};
