/*
 * Shows a buffer on a surface and passes the compositor's frame event on through done_, with at
 * most one callback outstanding.
 */
#include "linux/wayland/SurfaceFrames.h"

#include <wayland-client.h>

#include "linux/wayland/ShmBuffers.h"

void SurfaceFrames::Show(wl_surface* surface, ShmBuffer& buffer, const ChangedRects& damage)
{
    wl_surface_attach(surface, buffer.Buffer(), 0, 0);
    for (const PixelRect& rect : damage)
        wl_surface_damage_buffer(surface, rect.Left, rect.Top, rect.Width, rect.Height);
    Drop();
    // Asked for before the commit, which is what makes the request take effect.
    frame_ = wl_surface_frame(surface);
    static const wl_callback_listener listener = {&OnDone};
    wl_callback_add_listener(frame_, &listener, this);
    wl_surface_commit(surface);
}

void SurfaceFrames::Drop()
{
    if (frame_) wl_callback_destroy(frame_);
    frame_ = nullptr;
}

void SurfaceFrames::OnDone(void* data, wl_callback* callback, unsigned)
{
    auto* self = static_cast<SurfaceFrames*>(data);
    wl_callback_destroy(callback);
    if (self->frame_ == callback) self->frame_ = nullptr;
    // frame_ is already null, so done_ may call Show at once.
    if (self->done_) self->done_();
}
