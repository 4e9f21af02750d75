/*
 * Opens a Wayland connection and gathers what the compositor announces, through callbacks that run
 * while Connect waits in its round trips. Global records each announced interface and binds the
 * ones the tools use; the listeners then fill in the TestOutput entries and pass the seat's
 * capabilities on to the session's handler. The listeners get raw pointers to the session and to
 * each TestOutput, so both must keep their address as long as events are dispatched. Offers,
 * Layout and OutputNamed only read what was collected, so their answers mean something once
 * Connect has succeeded.
 */
#include "TestSession.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "linux/wayland/LayerShellProtocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t)
{
}
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, int32_t factor) { static_cast<TestOutput*>(data)->scale = factor; }
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}
// The entries must stand in the order of the protocol's events. Name and description came with
// version 4 of wl_output, and outputs are bound at 3 at most, so the name is taken from xdg-output
// instead.
const wl_output_listener kOutputListener = {
    OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName, OutputDescription};

void XdgPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y)
{
    auto* out = static_cast<TestOutput*>(data);
    out->x = x;
    out->y = y;
}
// The logical size is the one after scaling: a 1920x1080 mode at scale 2 arrives here as 960x540.
// Layout adds it to the logical position, so the two must stay in the same unit.
void XdgSize(void* data, zxdg_output_v1*, int32_t width, int32_t height)
{
    auto* out = static_cast<TestOutput*>(data);
    out->width = width;
    out->height = height;
}
void XdgDone(void*, zxdg_output_v1*) {}
void XdgName(void* data, zxdg_output_v1*, const char* name) { static_cast<TestOutput*>(data)->name = name; }
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {XdgPosition, XdgSize, XdgDone, XdgName, XdgDescription};

void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto* session = static_cast<TestSession*>(data);
    // The handler is optional; without one the capabilities are simply dropped.
    if (session->onSeatCapabilities) session->onSeatCapabilities(seat, capabilities);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {SeatCapabilities, SeatName};

}  // namespace

void TestSession::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<TestSession*>(data);
    // Recorded before any binding, so that Offers also knows the interfaces no branch below binds.
    self->globals.push_back({interface, version, name});
    // Asking for a version above the announced one is a protocol error, and one above `most` could
    // bring events the listeners have no entry for. With a limit of 4, an announced 6 binds 4 and
    // an announced 3 binds 3.
    auto bind = [&](const wl_interface* wanted, uint32_t most) {
        return wl_registry_bind(registry, name, wanted, std::min(version, most));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        self->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat) {
        // Only the first seat is taken; a second one is recorded in `globals` but not bound.
        self->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        wl_seat_add_listener(self->seat, &kSeatListener, self);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto out = std::make_unique<TestOutput>();
        out->output = static_cast<wl_output*>(bind(&wl_output_interface, 3));
        // The pointer handed to the listener stays good after the move below: the vector holds
        // unique_ptrs, so its growth moves the pointers and not the TestOutput itself.
        wl_output_add_listener(out->output, &kOutputListener, out.get());
        self->outputs.push_back(std::move(out));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        self->layerShell = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        self->outputManager = static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 3));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        self->pointerManager =
            static_cast<zwlr_virtual_pointer_manager_v1*>(bind(&zwlr_virtual_pointer_manager_v1_interface, 2));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        self->keyboardManager =
            static_cast<zwp_virtual_keyboard_manager_v1*>(bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void TestSession::GlobalRemove(void*, wl_registry*, uint32_t) {}

bool TestSession::Connect(std::string& error)
{
    display = wl_display_connect(nullptr);
    if (!display) {
        error = "no Wayland compositor to connect to (WAYLAND_DISPLAY, XDG_RUNTIME_DIR)";
        return false;
    }
    // Static because libwayland keeps the address of the listener and does not copy it.
    static const wl_registry_listener listener = {Global, GlobalRemove};
    registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(registry_, &listener, this);
    // The first round trip lists the globals, the second brings the outputs' events; the
    // xdg-output objects made after it describe themselves in a third.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        error = "the compositor closed the connection";
        return false;
    }
    // Without the manager Connect still succeeds, but the outputs keep an empty name and a zero
    // size, so OutputNamed finds none by name and Layout has no area.
    if (outputManager) {
        for (auto& out : outputs) {
            out->xdgOutput = zxdg_output_manager_v1_get_xdg_output(outputManager, out->output);
            zxdg_output_v1_add_listener(out->xdgOutput, &kXdgOutputListener, out.get());
        }
        if (wl_display_roundtrip(display) < 0) {
            error = "the compositor closed the connection";
            return false;
        }
    }
    return true;
}

TestSession::~TestSession()
{
    if (display) wl_display_disconnect(display);
}

bool TestSession::Offers(const std::string& interface) const
{
    return std::any_of(globals.begin(), globals.end(), [&](const TestGlobal& g) { return g.interface == interface; });
}

LayoutBox TestSession::Layout() const
{
    if (outputs.empty()) return {};
    // Starting from the opposite extremes lets the first output set all four edges. Outputs of
    // 1920x1080 at 0,0 and 1280x720 at 1920,-100 give the edges 0, -100, 3200 and 1080, hence a
    // box of 3200 x 1180 at 0,-100. The early return keeps the extremes from being subtracted when
    // there is no output.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& out : outputs) {
        left = std::min(left, out->x);
        top = std::min(top, out->y);
        right = std::max(right, out->x + out->width);
        bottom = std::max(bottom, out->y + out->height);
    }
    return {left, top, right - left, bottom - top};
}

// The first match wins, and null means no such output. The pointer belongs to the session and must
// not be used after it.
const TestOutput* TestSession::OutputNamed(const std::string& name) const
{
    for (const auto& out : outputs)
        if (out->name == name) return out.get();
    return nullptr;
}
