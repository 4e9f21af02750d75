#pragma once
// A popup surface (xdg_popup) of one of the gadget's surfaces: a wl_surface placed by the
// compositor next to a rectangle of its parent (a layer surface, or another popup for a child),
// kept on the screen where it fits, and taken away by the compositor when a click lands outside
// the client's surfaces (popup_done). It shows shared-memory buffers at its parent's scale, with
// only their changed rectangles damaged, paced by frame callbacks.
#include <cstdint>
#include <functional>

#include "compositor/ChangedRects.h"
#include "linux/wayland/SurfaceFrames.h"
#include "geometry/PixelRect.h"
#include "linux/wayland/PixelSpace.h"

class ShmBuffer;
class WaylandConnection;
struct wl_callback;
struct wl_seat;
struct wl_surface;
struct wp_viewport;
struct xdg_popup;
struct xdg_surface;
struct zwlr_layer_surface_v1;

// Where a popup opens, in its parent's logical pixels: its top-left corner is the anchor
// rectangle's top-left or top-right corner moved by the offset; where it does not fit on the
// output the compositor flips it to the other side of the rectangle (the offset mirrored) or
// slides it along.
struct PopupPlace {
    PixelRect Anchor;
    enum class Corner { TopLeft, TopRight } From = Corner::TopLeft;
    int OffsetX = 0;
    int OffsetY = 0;
    bool operator==(const PopupPlace&) const = default;
};

class PopupSurface {
public:
    struct Events {
        // The compositor configured the popup (acknowledged already): buffers may be shown.
        std::function<void()> Configured;
        // The compositor took the popup away: a click outside the client's surfaces, or its parent
        // went. It shows nothing more; the owner destroys it, topmost first.
        std::function<void()> Dismissed;
        // The compositor is ready for the next buffer.
        std::function<void()> FrameDone;
    };
    struct Parent {
        zwlr_layer_surface_v1* Layer = nullptr;  // the popup of a layer surface
        xdg_surface* Popup = nullptr;            // or a child of another popup
    };

    // A popup of the buffers' device size at scale, at place, grabbing the seat's input with the
    // serial of the user's event that opens it (a grabbing popup's children must grab too), and
    // committed without a buffer to be configured. Exactly one of parent's members is set. The
    // connection must offer xdg_wm_base.
    PopupSurface(WaylandConnection& connection, Parent parent, const PopupPlace& place, int deviceWidth,
        int deviceHeight, double scale, wl_seat* grabSeat, std::uint32_t grabSerial, Events events);
    // Destroys the popup; a child of it must be destroyed first.
    ~PopupSurface();
    PopupSurface(const PopupSurface&) = delete;
    PopupSurface& operator=(const PopupSurface&) = delete;

    wl_surface* Surface() const { return surface_; }
    xdg_surface* Role() const { return role_; }
    const SurfaceScaling& Scaling() const { return scaling_; }
    bool IsConfigured() const { return configured_; }
    bool IsDismissed() const { return dismissed_; }
    bool FramePending() const { return frames_.Pending(); }
    // Attaches the buffer (of the size given when made), damages the rectangles (buffer pixels)
    // and commits, with a frame callback asked for. The popup must be configured.
    void Show(ShmBuffer& buffer, const ChangedRects& damage);

private:
    static void OnSurfaceConfigure(void* data, xdg_surface* role, std::uint32_t serial);
    static void OnPopupConfigure(
        void* data, xdg_popup* popup, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    static void OnPopupDone(void* data, xdg_popup* popup);
    static void OnRepositioned(void* data, xdg_popup* popup, std::uint32_t token);

    Events events_;
    SurfaceFrames frames_{[this] {
        if (events_.FrameDone) events_.FrameDone();
    }};
    wl_surface* surface_ = nullptr;
    xdg_surface* role_ = nullptr;
    xdg_popup* popup_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    SurfaceScaling scaling_;
    bool configured_ = false;
    bool dismissed_ = false;
};
