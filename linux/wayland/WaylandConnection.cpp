/*
 * Owns the display connection, binds the compositor's globals and tells other parts when a seat or
 * an output comes or goes. Registry events enter through OnGlobal, which records each global and
 * lets Bind pick the ones used here, and through OnGlobalRemove, which undoes that. The
 * constructor makes two blocking round trips; afterwards events arrive through Dispatch or
 * Roundtrip, and the watches run inside those calls. Proxies made from this connection must be
 * gone before it ends, since the destructor disconnects the display.
 */
#include "linux/wayland/WaylandConnection.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>

#include "fractional-scale-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "linux/wayland/LayerShellProtocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// The newest version of each interface this program's listeners know; a compositor offering
// more is spoken to at these.
constexpr std::uint32_t KnownCompositor = 4;  // damage_buffer
constexpr std::uint32_t KnownShm = 1;
constexpr std::uint32_t KnownLayerShell = 4;  // keyboard interactivity on demand
constexpr std::uint32_t KnownWmBase = 3;      // popups repositioned
constexpr std::uint32_t KnownXdgOutputManager = 3;
constexpr std::uint32_t KnownViewporter = 1;
constexpr std::uint32_t KnownFractionalScale = 1;
constexpr std::uint32_t KnownRelativePointer = 1;
constexpr std::uint32_t KnownSeat = 7;
// Version 4 is the one that brings the name and description events WaylandOutput listens for.
constexpr std::uint32_t KnownOutput = 4;

// Binds at the lower of the two versions: a seat offered at 9 and known at 7 is bound at 7, one
// offered at 5 stays at 5. Asking for more than is offered is a protocol error, and binding above
// the known version could bring events the listeners have no entry for.
template <typename Proxy>
Proxy* BindAt(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
    std::uint32_t known)
{
    return static_cast<Proxy*>(wl_registry_bind(registry, name, interface, std::min(offered, known)));
}

// A compositor may treat a client that leaves pings unanswered as hung.
void AnswerPing(void*, xdg_wm_base* wmBase, std::uint32_t serial) { xdg_wm_base_pong(wmBase, serial); }
const xdg_wm_base_listener wmBaseListener = {&AnswerPing};

}  // namespace

// The display belongs to this object from the first successful check on. Both failure paths below
// therefore free the globals and disconnect it themselves, because the destructor does not run
// when the constructor throws; the caller must not disconnect it again.
WaylandConnection::WaylandConnection(wl_display* display) : display_(display)
{
    if (!display_) throw std::runtime_error("no Wayland display to use");
    static const wl_registry_listener listener = {&OnGlobal, &OnGlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The first trip announces the globals, the second brings the outputs' descriptions.
    if (!Roundtrip() || !Roundtrip()) {
        // The error is kept by the display, so it has to be read before the disconnect.
        const std::string error = Error();
        DestroyGlobals();
        wl_display_disconnect(display_);
        throw std::runtime_error("the Wayland connection failed: " + error);
    }
    // Every absent global is gathered before throwing, so one message names them all, such as
    // "wl_shm, zwlr_layer_shell_v1".
    std::string missing;
    for (const auto& [proxy, name] : {std::pair<const void*, const char*>{compositor_, "wl_compositor"},
             {shm_, "wl_shm"}, {layerShell_, "zwlr_layer_shell_v1"}}) {
        if (!proxy) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (!missing.empty()) {
        DestroyGlobals();
        wl_display_disconnect(display_);
        throw std::runtime_error("the Wayland compositor does not offer " + missing);
    }
}

WaylandConnection::~WaylandConnection()
{
    DestroyGlobals();
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// Must run while the display is still connected, since the proxies belong to it. The outputs go
// first, ahead of the manager their xdg outputs came from.
void WaylandConnection::DestroyGlobals()
{
    outputs_.clear();
    if (seat_) {
        // The release request exists only from a certain seat version on. Below it the proxy is
        // freed on this side alone, as sending an unknown request would break the connection.
        if (seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(seat_);
        else
            wl_seat_destroy(seat_);
        seat_ = nullptr;
    }
    if (relativePointerManager_) zwp_relative_pointer_manager_v1_destroy(relativePointerManager_);
    if (fractionalScaleManager_) wp_fractional_scale_manager_v1_destroy(fractionalScaleManager_);
    if (viewporter_) wp_viewporter_destroy(viewporter_);
    if (xdgOutputManager_) zxdg_output_manager_v1_destroy(xdgOutputManager_);
    if (wmBase_) xdg_wm_base_destroy(wmBase_);
    if (layerShell_) {
        if (layerShellVersion_ >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
            zwlr_layer_shell_v1_destroy(layerShell_);
        else
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
    }
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    if (registry_) wl_registry_destroy(registry_);
    relativePointerManager_ = nullptr;
    fractionalScaleManager_ = nullptr;
    viewporter_ = nullptr;
    xdgOutputManager_ = nullptr;
    wmBase_ = nullptr;
    layerShell_ = nullptr;
    shm_ = nullptr;
    compositor_ = nullptr;
    registry_ = nullptr;
}

bool WaylandConnection::OffersLayerShell(wl_display* display)
{
    if (!display) return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
            if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, std::uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // The listener writes to a local variable, so the registry has to be destroyed before
    // returning; a later announcement would otherwise write to a dead stack frame. A failed round
    // trip counts as not offered.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    return answered && offered;
}

int WaylandConnection::Descriptor() const { return wl_display_get_fd(display_); }

// Never waits: it empties the queue, reads the socket if poll finds it ready, then runs the
// listeners for what was read. Requests those listeners make may stay buffered until Flush.
bool WaylandConnection::Dispatch()
{
    // Events already read by someone else's round trip first, then whatever the socket holds.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return false;
    }
    pollfd ready{Descriptor(), POLLIN, 0};
    // Each successful prepare_read must be paired with one read or one cancel; leaving it open
    // would block other readers of this display. A timeout of zero makes poll return at once.
    if (poll(&ready, 1, 0) > 0) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        wl_display_cancel_read(display_);
    }
    // The read only sorts events into queues; the listeners run here.
    return wl_display_dispatch_pending(display_) >= 0;
}

bool WaylandConnection::Flush()
{
    // A full socket (EAGAIN) keeps the rest for the next flush; only an error breaks.
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

bool WaylandConnection::Roundtrip() { return wl_display_roundtrip(display_) >= 0; }

bool WaylandConnection::Broken() const { return wl_display_get_error(display_) != 0; }

std::string WaylandConnection::Error() const
{
    const int error = wl_display_get_error(display_);
    if (error == 0) return {};
    // EPROTO means the compositor rejected a request, and the display then holds the details. Code
    // 2 on wl_surface number 14 gives "protocol error 2 on wl_surface 14". Other errors are plain
    // errno values.
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        return "protocol error " + std::to_string(code) + " on " + (interface ? interface->name : "an object") + " " +
               std::to_string(id);
    }
    return std::strerror(error);
}

void WaylandConnection::OnGlobal(
    void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* self = static_cast<WaylandConnection*>(data);
    // Recorded even when Bind ignores it: WatchGlobals replays this list, and a lost seat is
    // replaced from it.
    self->globals_.push_back({name, interface, version});
    self->Bind(name, interface, version);
    for (const GlobalAnnounced& watch : self->globalWatches_) watch(self->registry_, name, interface, version);
}

// Takes the first global of each kind and leaves later ones alone while that one is bound. Outputs
// are the exception, each being bound. Interfaces not listed here fall through without effect.
void WaylandConnection::Bind(std::uint32_t name, const std::string& interface, std::uint32_t version)
{
    wl_registry* r = registry_;
    if (interface == wl_compositor_interface.name && !compositor_) {
        compositor_ = BindAt<wl_compositor>(r, name, &wl_compositor_interface, version, KnownCompositor);
    } else if (interface == wl_shm_interface.name && !shm_) {
        shm_ = BindAt<wl_shm>(r, name, &wl_shm_interface, version, KnownShm);
    } else if (interface == zwlr_layer_shell_v1_interface.name && !layerShell_) {
        layerShell_ = BindAt<zwlr_layer_shell_v1>(r, name, &zwlr_layer_shell_v1_interface, version, KnownLayerShell);
        layerShellVersion_ = std::min(version, KnownLayerShell);
    } else if (interface == xdg_wm_base_interface.name && !wmBase_) {
        wmBase_ = BindAt<xdg_wm_base>(r, name, &xdg_wm_base_interface, version, KnownWmBase);
        xdg_wm_base_add_listener(wmBase_, &wmBaseListener, this);
    } else if (interface == zxdg_output_manager_v1_interface.name && !xdgOutputManager_) {
        xdgOutputManager_ =
            BindAt<zxdg_output_manager_v1>(r, name, &zxdg_output_manager_v1_interface, version, KnownXdgOutputManager);
        // Globals come in no fixed order: outputs announced before the manager get their xdg
        // output here, later ones through AddOutput.
        for (const auto& output : outputs_) output->UseXdgOutputs(xdgOutputManager_);
    } else if (interface == wp_viewporter_interface.name && !viewporter_) {
        viewporter_ = BindAt<wp_viewporter>(r, name, &wp_viewporter_interface, version, KnownViewporter);
    } else if (interface == wp_fractional_scale_manager_v1_interface.name && !fractionalScaleManager_) {
        fractionalScaleManager_ = BindAt<wp_fractional_scale_manager_v1>(
            r, name, &wp_fractional_scale_manager_v1_interface, version, KnownFractionalScale);
    } else if (interface == zwp_relative_pointer_manager_v1_interface.name && !relativePointerManager_) {
        relativePointerManager_ = BindAt<zwp_relative_pointer_manager_v1>(
            r, name, &zwp_relative_pointer_manager_v1_interface, version, KnownRelativePointer);
    } else if (interface == wl_seat_interface.name && !seat_) {
        seat_ = BindAt<wl_seat>(r, name, &wl_seat_interface, version, KnownSeat);
        seatName_ = name;
        seatVersion_ = std::min(version, KnownSeat);
        // Notes whether anybody was listening at the moment of binding; WatchSeat uses it to
        // decide whether the seat must be bound again.
        seatTold_ = !seatWatches_.empty();
        // A copy: a watch may forget itself or add another while told.
        const auto watches = seatWatches_;
        for (const auto& [number, watch] : watches) watch(seat_);
    } else if (interface == wl_output_interface.name) {
        AddOutput(name, version);
    }
}

void WaylandConnection::AddOutput(std::uint32_t name, std::uint32_t version)
{
    auto* output = BindAt<wl_output>(registry_, name, &wl_output_interface, version, KnownOutput);
    // The manager may still be null here, in which case Bind supplies it later. The callback holds
    // this connection's address, which stays valid because the connection owns the output.
    outputs_.push_back(std::make_unique<WaylandOutput>(output, name, xdgOutputManager_, [this] { OutputsChanged(); }));
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name)
{
    auto* self = static_cast<WaylandConnection*>(data);
    // The record goes first, so the search for another seat below cannot find the one that is
    // leaving.
    std::erase_if(self->globals_, [name](const Global& global) { return global.Name == name; });
    const auto output = std::find_if(self->outputs_.begin(), self->outputs_.end(),
        [name](const auto& candidate) { return candidate->GlobalName() == name; });
    if (output != self->outputs_.end()) {
        // The output is destroyed before the watches are told, so a pointer kept from ReadyOutputs
        // or OutputOf is already dangling when they run. They should look it up afresh.
        self->outputs_.erase(output);
        self->OutputsChanged();
        return;
    }
    if (self->seat_ && name == self->seatName_) {
        if (self->seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(self->seat_);
        else
            wl_seat_destroy(self->seat_);
        self->seat_ = nullptr;
        self->seatName_ = 0;
        const auto watches = self->seatWatches_;
        // seat_ is null by now, so Seat() agrees with what the watches hear.
        for (const auto& [number, watch] : watches) watch(nullptr);
        // Another seat already announced takes its place.
        for (const Global& global : self->globals_) {
            if (global.Interface == wl_seat_interface.name) {
                // Bind accepts it only because seat_ was cleared above, and it tells the watches
                // about the new seat itself.
                self->Bind(global.Name, global.Interface, global.Version);
                break;
            }
        }
    }
}

void WaylandConnection::OutputsChanged()
{
    // Watches run from a copy so they may add or forget watches meanwhile. One forgotten during
    // the round may still be called in that round.
    const auto watches = outputsWatches_;
    for (const auto& [number, watch] : watches) watch();
}

int WaylandConnection::WatchSeat(std::function<void(wl_seat*)> announced)
{
    // Seat and output watches draw from the same counter, so a number is not used in both lists.
    const int number = nextWatch_++;
    seatWatches_.emplace_back(number, announced);
    if (seat_ && !seatTold_) {
        // Bound while nobody listened: its capabilities came and went unheard, and the compositor
        // tells them only once more when they change. Bound afresh, it tells them again.
        if (seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(seat_);
        else
            wl_seat_destroy(seat_);
        // This replaces the proxy, so a pointer taken from Seat() before then is no longer valid.
        // seatVersion_ is already capped, so the version stays the same.
        seat_ = BindAt<wl_seat>(registry_, seatName_, &wl_seat_interface, seatVersion_, KnownSeat);
    }
    seatTold_ = seatTold_ || seat_ != nullptr;
    // Runs before the number is returned, so the watch cannot yet know its own number during this
    // first call.
    if (seat_) announced(seat_);
    return number;
}

void WaylandConnection::ForgetSeatWatch(int watch)
{
    std::erase_if(seatWatches_, [watch](const auto& entry) { return entry.first == watch; });
}

std::vector<const WaylandOutput*> WaylandConnection::ReadyOutputs() const
{
    std::vector<const WaylandOutput*> ready;
    for (const auto& output : outputs_) {
        if (output->Ready()) ready.push_back(output.get());
    }
    return ready;
}

// Matches by proxy address and returns null for an output that has gone or was not bound here.
const WaylandOutput* WaylandConnection::OutputOf(const wl_output* output) const
{
    for (const auto& candidate : outputs_) {
        if (candidate->Output() == output) return candidate.get();
    }
    return nullptr;
}

// Unlike WatchSeat, this does not call the watch at once; a caller wanting the present outputs
// reads them itself.
int WaylandConnection::WatchOutputs(std::function<void()> changed)
{
    const int number = nextWatch_++;
    outputsWatches_.emplace_back(number, std::move(changed));
    return number;
}

void WaylandConnection::ForgetOutputsWatch(int watch)
{
    std::erase_if(outputsWatches_, [watch](const auto& entry) { return entry.first == watch; });
}

void WaylandConnection::WatchGlobals(GlobalAnnounced announced)
{
    // The known globals are replayed before the watch is stored. There is no way to forget it, so
    // whatever it captures must stay usable for as long as events are dispatched.
    for (const Global& global : globals_) announced(registry_, global.Name, global.Interface.c_str(), global.Version);
    globalWatches_.push_back(std::move(announced));
}
