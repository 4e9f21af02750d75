#include "linux/WaylandProbe.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* LayerShellInterface = "zwlr_layer_shell_v1";

void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, LayerShellInterface) == 0) *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener{Global, GlobalRemoved};

}  // namespace

void WaylandDisconnect::operator()(wl_display* display) const { wl_display_disconnect(display); }

WaylandProbe ProbeWaylandCompositor()
{
    WaylandProbe probe;
    if (const char* name = std::getenv("WAYLAND_DISPLAY")) probe.Facts.Display = name;
    // Without a runtime folder only an absolute socket path or a handed-over socket can be
    // reached, and the library would say so on standard error, beside the program's own line.
    const bool handedOver = std::getenv("WAYLAND_SOCKET") != nullptr;
    if (!handedOver && !std::getenv("XDG_RUNTIME_DIR") && probe.Facts.Display.rfind('/', 0) != 0) return probe;
    WaylandConnection connection(wl_display_connect(nullptr));
    if (!connection) return probe;

    bool layerShell = false;
    wl_registry* registry = wl_display_get_registry(connection.get());
    wl_registry_add_listener(registry, &RegistryListener, &layerShell);
    const bool answered = wl_display_roundtrip(connection.get()) >= 0;
    // The front-end asks for its own registry; this one's globals are not needed again.
    wl_registry_destroy(registry);
    if (!answered) return probe;

    probe.Facts.Connected = true;
    probe.Facts.LayerShell = layerShell;
    if (layerShell) probe.Connection = std::move(connection);
    return probe;
}
