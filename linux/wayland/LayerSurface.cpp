/*
 * Puts one window into a compositor layer and keeps its size, place, layer and keyboard mode
 * there. The constructor creates the surface and its role but commits nothing, so the owner sets a
 * size and margins, calls Commit, and waits for Configured before the first Show. The setters only
 * send pending state, which the next commit applies. Compositor events reach static functions that
 * find the object through their data pointer and pass the news to the owner's callbacks.
 */
#include "linux/wayland/LayerSurface.h"

#include <wayland-client.h>

#include "fractional-scale-v1-client-protocol.h"
#include "linux/wayland/LayerShellProtocol.h"
#include "linux/wayland/ShmBuffers.h"
#include "linux/wayland/WaylandConnection.h"
#include "viewporter-client-protocol.h"

namespace {

std::uint32_t LayerOf(LayerSurface::Layer layer)
{
    switch (layer) {
    case LayerSurface::Layer::Bottom: return ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
    case LayerSurface::Layer::Top: return ZWLR_LAYER_SHELL_V1_LAYER_TOP;
    case LayerSurface::Layer::Overlay: return ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY;
    }
    // Reached only by a value outside the enum.
    return ZWLR_LAYER_SHELL_V1_LAYER_TOP;
}

}  // namespace

LayerSurface::LayerSurface(
    WaylandConnection& connection, const WaylandOutput& output, Layer layer, const std::string& name, Events events)
    : connection_(connection), output_(output), events_(std::move(events))
{
    surface_ = wl_compositor_create_surface(connection_.Compositor());
    role_ = zwlr_layer_shell_v1_get_layer_surface(
        connection_.LayerShell(), surface_, output_.Output(), LayerOf(layer), name.c_str());
    // libwayland keeps the pointer to this table and copies nothing, hence static; the object goes
    // along as data, so it must stay at its address.
    static const zwlr_layer_surface_v1_listener roleListener = {&OnConfigure, &OnClosed};
    zwlr_layer_surface_v1_add_listener(role_, &roleListener, this);
    zwlr_layer_surface_v1_set_anchor(role_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed where the desktop's coordinates say, whatever panels reserve along the edges.
    zwlr_layer_surface_v1_set_exclusive_zone(role_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(role_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    if (connection_.Viewporter()) viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
    // Without a viewport a buffer can only be shown at a whole scale, so a fractional preference
    // is not asked for.
    if (connection_.FractionalScaleManager() && viewport_) {
        fractional_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(connection_.FractionalScaleManager(), surface_);
        static const wp_fractional_scale_v1_listener fractionalListener = {&OnPreferredScale};
        wp_fractional_scale_v1_add_listener(fractional_, &fractionalListener, this);
    }
}

LayerSurface::~LayerSurface()
{
    frames_.Drop();
    if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_) wp_viewport_destroy(viewport_);
    // The protocol wants the role gone before the wl_surface it was given to.
    zwlr_layer_surface_v1_destroy(role_);
    wl_surface_destroy(surface_);
}

void LayerSurface::SetSize(int deviceWidth, int deviceHeight, double scale)
{
    // With a viewport, 300 by 200 device pixels at scale 1.25 become 240 by 160 logical ones with
    // buffer scale 1.
    scaling_ = ScalingFor(deviceWidth, deviceHeight, scale, viewport_ != nullptr);
    zwlr_layer_surface_v1_set_size(
        role_, static_cast<std::uint32_t>(scaling_.LogicalWidth), static_cast<std::uint32_t>(scaling_.LogicalHeight));
    if (viewport_) wp_viewport_set_destination(viewport_, scaling_.LogicalWidth, scaling_.LogicalHeight);
    wl_surface_set_buffer_scale(surface_, scaling_.BufferScale);
}

void LayerSurface::SetMargins(const SurfaceMargins& margins)
{
    margins_ = margins;
    // The order is top, right, bottom, left; the zeros are for edges the surface is not anchored
    // to, where a margin has no effect.
    zwlr_layer_surface_v1_set_margin(role_, margins.Top, 0, 0, margins.Left);
}

void LayerSurface::SetLayer(Layer layer)
{
    // Sending a request the bound version lacks is a protocol error that ends the connection; on
    // such a version the surface stays in its first layer.
    if (connection_.LayerShellVersion() >= ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION)
        zwlr_layer_surface_v1_set_layer(role_, LayerOf(layer));
}

void LayerSurface::SetKeyboardOnDemand(bool onDemand)
{
    // Before version 4 there is no "on demand": exclusive would take every key from the desktop.
    if (connection_.LayerShellVersion() < ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION) return;
    zwlr_layer_surface_v1_set_keyboard_interactivity(role_, onDemand
                                                                ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                                                                : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

void LayerSurface::Show(ShmBuffer& buffer, const ChangedRects& damage)
{
    frames_.Show(surface_, buffer, damage);
    mapped_ = true;
}

void LayerSurface::Commit() { wl_surface_commit(surface_); }

void LayerSurface::OnConfigure(
    void* data, zwlr_layer_surface_v1* role, std::uint32_t serial, std::uint32_t, std::uint32_t)
{
    // The size asked for is the one kept: anchored at one corner, the compositor has no other.
    auto* self = static_cast<LayerSurface*>(data);
    // Acknowledged before the callback, since Configured may lead to Show, and a commit that
    // answers a configure must follow its acknowledgement.
    zwlr_layer_surface_v1_ack_configure(role, serial);
    self->configured_ = true;
    if (self->events_.Configured) self->events_.Configured();
}

void LayerSurface::OnClosed(void* data, zwlr_layer_surface_v1*)
{
    auto* self = static_cast<LayerSurface*>(data);
    // Both flags fall before the callback, so Closed already sees the surface as unusable; the
    // protocol objects stay until the destructor.
    self->configured_ = false;
    self->mapped_ = false;
    if (self->events_.Closed) self->events_.Closed();
}

void LayerSurface::OnPreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale120)
{
    auto* self = static_cast<LayerSurface*>(data);
    // Only reported: scaling_ keeps its old value until SetSize is called with the new scale.
    if (self->events_.PreferredScale) self->events_.PreferredScale(ScaleFromFractional(scale120));
}
