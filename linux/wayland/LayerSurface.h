#pragma once
// One of the gadget's windows as a layer surface: a wl_surface in a layer of one output, anchored
// at the output's top-left corner and placed there by its margins, ignoring the panels' exclusive
// zones (the place is the desktop's, not what the panels leave). It shows shared-memory buffers
// with only their changed rectangles damaged, paced by frame callbacks, at the output's scale
// (wp_fractional_scale_v1's preferred scale where offered, with the viewporter; else the output's
// integer scale).
#include <cstdint>
#include <functional>
#include <string>

#include "compositor/ChangedRects.h"
#include "linux/wayland/SurfaceFrames.h"
#include "geometry/PixelRect.h"
#include "linux/wayland/PixelSpace.h"

class ShmBuffer;
class WaylandConnection;
class WaylandOutput;
struct wl_callback;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct zwlr_layer_surface_v1;

class LayerSurface {
public:
    struct Events {
        // The compositor configured the surface (acknowledged already): buffers may be shown.
        std::function<void()> Configured;
        // The compositor took the surface away (its output went, ...): it is of no more use.
        std::function<void()> Closed;
        // The compositor is ready for the next buffer: the frame callback came.
        std::function<void()> FrameDone;
        // The compositor prefers another scale for the surface (fractional scale, quarter steps).
        std::function<void(double scale)> PreferredScale;
    };
    // Bottom: over the wallpaper, under windows; top: over windows; overlay: over everything.
    enum class Layer { Bottom, Top, Overlay };

    // A surface on output with the namespace given (what the compositor's rules can match),
    // committed without a buffer to be configured. output must outlive it.
    LayerSurface(WaylandConnection& connection, const WaylandOutput& output, Layer layer, const std::string& name,
        Events events);
    ~LayerSurface();
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    wl_surface* Surface() const { return surface_; }
    zwlr_layer_surface_v1* Role() const { return role_; }
    const WaylandOutput& Output() const { return output_; }

    // The size the buffers will have (device pixels) at scale, and the margins from the output's
    // corner (logical pixels). Both take effect at the next commit.
    void SetSize(int deviceWidth, int deviceHeight, double scale);
    void SetMargins(const SurfaceMargins& margins);
    const SurfaceMargins& Margins() const { return margins_; }
    const SurfaceScaling& Scaling() const { return scaling_; }
    // Takes effect at the next commit.
    void SetLayer(Layer layer);
    // Keys go to the surface only when it asks (a popup open); never by default.
    void SetKeyboardOnDemand(bool onDemand);

    bool IsConfigured() const { return configured_; }
    bool IsMapped() const { return mapped_; }
    bool FramePending() const { return frames_.Pending(); }
    // Attaches the buffer, damages the rectangles (buffer pixels) and commits, with a frame
    // callback asked for. The surface must be configured.
    void Show(ShmBuffer& buffer, const ChangedRects& damage);
    // Commits what was set (margins, layer, keyboard) without a new buffer.
    void Commit();

private:
    static void OnConfigure(
        void* data, zwlr_layer_surface_v1* role, std::uint32_t serial, std::uint32_t width, std::uint32_t height);
    static void OnClosed(void* data, zwlr_layer_surface_v1* role);
    static void OnPreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t scale120);

    WaylandConnection& connection_;
    const WaylandOutput& output_;
    Events events_;
    SurfaceFrames frames_{[this] {
        if (events_.FrameDone) events_.FrameDone();
    }};
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* role_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    SurfaceScaling scaling_;
    SurfaceMargins margins_;
    bool configured_ = false;
    bool mapped_ = false;
};
