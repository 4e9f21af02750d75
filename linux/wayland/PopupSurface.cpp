/*
 * Opens a popup beside a rectangle of its parent and reports when it may draw and when it is taken
 * away. The constructor does the whole setup in protocol order and ends with a commit that has no
 * buffer, which makes the compositor send the first configure. That event is acknowledged and
 * passed on as Configured, after which the owner may call Show. Dismissal is final: it clears
 * configured_, and later configures are acknowledged but no longer reported.
 */
#include "linux/wayland/PopupSurface.h"

#include <wayland-client.h>

#include <algorithm>
#include <stdexcept>

#include "linux/wayland/LayerShellProtocol.h"
#include "linux/wayland/ShmBuffers.h"
#include "linux/wayland/WaylandConnection.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// The caller owns the returned positioner and must destroy it.
xdg_positioner* PositionerFor(xdg_wm_base* wmBase, const PopupPlace& place, const SurfaceScaling& scaling)
{
    xdg_positioner* positioner = xdg_wm_base_create_positioner(wmBase);
    xdg_positioner_set_size(positioner, scaling.LogicalWidth, scaling.LogicalHeight);
    // The protocol wants an anchor rectangle of at least one pixel.
    xdg_positioner_set_anchor_rect(positioner, place.Anchor.Left, place.Anchor.Top, std::max(place.Anchor.Width, 1),
        std::max(place.Anchor.Height, 1));
    const bool fromRight = place.From == PopupPlace::Corner::TopRight;
    xdg_positioner_set_anchor(positioner, fromRight ? XDG_POSITIONER_ANCHOR_TOP_RIGHT : XDG_POSITIONER_ANCHOR_TOP_LEFT);
    // Gravity to the bottom right puts the popup's top-left corner on the anchor point. An anchor
    // at left 10, top 20, width 100, taken from TopRight with offset 4, 0, opens the popup at 114,
    // 20.
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_offset(positioner, place.OffsetX, place.OffsetY);
    // A menu that does not fit opens to the other side (left of its row, above the pointer), and
    // slides along the edge where that does not fit either.
    xdg_positioner_set_constraint_adjustment(
        positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y |
                        XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y);
    return positioner;
}

}  // namespace

PopupSurface::PopupSurface(WaylandConnection& connection, Parent parent, const PopupPlace& place, int deviceWidth,
    int deviceHeight, double scale, wl_seat* grabSeat, std::uint32_t grabSerial, Events events)
    : events_(std::move(events))
{
    // Both checks come before any protocol object is made: a throwing constructor runs no
    // destructor, so objects made earlier would leak.
    if (!connection.WmBase()) throw std::runtime_error("the compositor offers no xdg_wm_base for popups");
    if ((parent.Layer == nullptr) == (parent.Popup == nullptr))
        throw std::invalid_argument("a popup needs exactly one parent");
    surface_ = wl_compositor_create_surface(connection.Compositor());
    if (connection.Viewporter()) viewport_ = wp_viewporter_get_viewport(connection.Viewporter(), surface_);
    scaling_ = ScalingFor(deviceWidth, deviceHeight, scale, viewport_ != nullptr);
    if (viewport_) wp_viewport_set_destination(viewport_, scaling_.LogicalWidth, scaling_.LogicalHeight);
    wl_surface_set_buffer_scale(surface_, scaling_.BufferScale);

    role_ = xdg_wm_base_get_xdg_surface(connection.WmBase(), surface_);
    static const xdg_surface_listener roleListener = {&OnSurfaceConfigure};
    xdg_surface_add_listener(role_, &roleListener, this);
    xdg_positioner* positioner = PositionerFor(connection.WmBase(), place, scaling_);
    // A null parent is allowed here only because the layer surface adopts the popup below, before
    // the first commit. The positioner's state is copied by this request, so it can be destroyed
    // at once.
    popup_ = xdg_surface_get_popup(role_, parent.Popup, positioner);
    xdg_positioner_destroy(positioner);
    static const xdg_popup_listener popupListener = {&OnPopupConfigure, &OnPopupDone, &OnRepositioned};
    xdg_popup_add_listener(popup_, &popupListener, this);
    if (parent.Layer) zwlr_layer_surface_v1_get_popup(parent.Layer, popup_);
    // The geometry covers the whole surface, so the compositor places the popup by its full
    // logical size, the same one given to the positioner.
    xdg_surface_set_window_geometry(role_, 0, 0, scaling_.LogicalWidth, scaling_.LogicalHeight);
    // Before the first commit, as the protocol asks; without a seat the popup takes no grab and
    // only the owner closes it.
    if (grabSeat) xdg_popup_grab(popup_, grabSeat, grabSerial);
    wl_surface_commit(surface_);
}

PopupSurface::~PopupSurface()
{
    frames_.Drop();
    // The order is fixed by the protocol: the popup before its xdg_surface, and that before the
    // wl_surface.
    xdg_popup_destroy(popup_);
    xdg_surface_destroy(role_);
    if (viewport_) wp_viewport_destroy(viewport_);
    wl_surface_destroy(surface_);
}

// Attaching a buffer before the first configure is acknowledged is a protocol error, so
// IsConfigured must be true first.
void PopupSurface::Show(ShmBuffer& buffer, const ChangedRects& damage) { frames_.Show(surface_, buffer, damage); }

void PopupSurface::OnSurfaceConfigure(void* data, xdg_surface* role, std::uint32_t serial)
{
    auto* self = static_cast<PopupSurface*>(data);
    xdg_surface_ack_configure(role, serial);
    // A configure can still arrive after popup_done; returning here keeps configured_ false and
    // the owner from drawing into a dismissed popup.
    if (self->dismissed_) return;
    self->configured_ = true;
    if (self->events_.Configured) self->events_.Configured();
}

// Where the compositor put it is its own business: the popup's size is the one asked for.
void PopupSurface::OnPopupConfigure(void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void PopupSurface::OnPopupDone(void* data, xdg_popup*)
{
    auto* self = static_cast<PopupSurface*>(data);
    if (self->dismissed_) return;
    // Set before the callback, so IsDismissed already holds inside it, and Dismissed is reported
    // at most once. The protocol objects stay alive until the owner destroys the popup.
    self->dismissed_ = true;
    self->configured_ = false;
    if (self->events_.Dismissed) self->events_.Dismissed();
}

// Nothing here asks for a reposition, but the listener table needs a function in this slot, as
// libwayland aborts on an event whose handler is null.
void PopupSurface::OnRepositioned(void*, xdg_popup*, std::uint32_t) {}
