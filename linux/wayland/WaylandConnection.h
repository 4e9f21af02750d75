#pragma once
// The gadget's own wayland-client connection and the compositor's globals it binds: one object
// the surfaces, the outputs and the seat are made from. No Qt here: whoever runs the event loop
// watches Descriptor(), calls Dispatch() when it is readable and Flush() before it blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "linux/wayland/WaylandOutput.h"

struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zwp_relative_pointer_manager_v1;
struct zxdg_output_manager_v1;

class WaylandConnection {
public:
    // Takes the display over (disconnected when this ends) and binds the globals, two round trips
    // so that the outputs have told their names, places and scales. Throws std::runtime_error
    // naming what is missing when the compositor lacks wl_compositor, wl_shm or
    // zwlr_layer_shell_v1, or when the connection fails.
    explicit WaylandConnection(wl_display* display);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Whether the compositor at a connected display offers zwlr_layer_shell_v1 (one round trip on
    // a registry of its own, gone afterwards; the display stays as it was).
    static bool OffersLayerShell(wl_display* display);

    wl_display* Display() const { return display_; }
    // The display's file descriptor, readable when events came in.
    int Descriptor() const;
    // Reads what came in without blocking and runs every listener. False once the connection is
    // broken (Error() says why).
    bool Dispatch();
    // Sends what was asked. False once the connection is broken.
    bool Flush();
    // Waits until the compositor handled everything asked so far and its answers were dispatched.
    bool Roundtrip();
    bool Broken() const;
    std::string Error() const;

    // --- the globals; null where the compositor does not offer one (the first three always are)
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    std::uint32_t LayerShellVersion() const { return layerShellVersion_; }
    xdg_wm_base* WmBase() const { return wmBase_; }  // answers the compositor's pings itself
    zxdg_output_manager_v1* XdgOutputManager() const { return xdgOutputManager_; }
    wp_viewporter* Viewporter() const { return viewporter_; }
    wp_fractional_scale_manager_v1* FractionalScaleManager() const { return fractionalScaleManager_; }
    zwp_relative_pointer_manager_v1* RelativePointerManager() const { return relativePointerManager_; }

    // --- the seat: the first one announced. The connection adds no listener to it: the input's
    // part adds its own (capabilities, name) when told of it.
    wl_seat* Seat() const { return seat_; }
    std::uint32_t SeatVersion() const { return seatVersion_; }
    // Called with the seat now if there is one, whenever a seat is announced later (after the
    // first one went), and with null when the seat goes (after which it must not be used).
    // Returns a number for ForgetSeatWatch.
    int WatchSeat(std::function<void(wl_seat*)> announced);
    void ForgetSeatWatch(int watch);

    // --- the outputs, in the order the compositor announced them; the first is the primary one
    const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
    // Each output that has told everything about itself (WaylandOutput::Ready).
    std::vector<const WaylandOutput*> ReadyOutputs() const;
    const WaylandOutput* OutputOf(const wl_output* output) const;
    // Called after an output came, went or changed (its place, size or scale). Returns a number
    // for ForgetOutputsWatch.
    int WatchOutputs(std::function<void()> changed);
    void ForgetOutputsWatch(int watch);

    // --- any other global, for a part that binds one of its own (e.g. a test's virtual pointer):
    // called for every global already announced, then for each new one.
    using GlobalAnnounced =
        std::function<void(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)>;
    void WatchGlobals(GlobalAnnounced announced);

private:
    struct Global {
        std::uint32_t Name;
        std::string Interface;
        std::uint32_t Version;
    };
    static void OnGlobal(
        void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void Bind(std::uint32_t name, const std::string& interface, std::uint32_t version);
    void AddOutput(std::uint32_t name, std::uint32_t version);
    void OutputsChanged();
    void DestroyGlobals();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    std::uint32_t layerShellVersion_ = 0;
    xdg_wm_base* wmBase_ = nullptr;
    zxdg_output_manager_v1* xdgOutputManager_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScaleManager_ = nullptr;
    zwp_relative_pointer_manager_v1* relativePointerManager_ = nullptr;
    wl_seat* seat_ = nullptr;
    std::uint32_t seatName_ = 0;
    std::uint32_t seatVersion_ = 0;
    std::vector<Global> globals_;
    std::vector<std::unique_ptr<WaylandOutput>> outputs_;
    std::vector<std::pair<int, std::function<void(wl_seat*)>>> seatWatches_;
    std::vector<std::pair<int, std::function<void()>>> outputsWatches_;
    std::vector<GlobalAnnounced> globalWatches_;
    int nextWatch_ = 1;
};
