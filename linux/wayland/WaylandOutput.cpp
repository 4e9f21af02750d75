/*
 * Gathers what the compositor tells about one output and turns it into a logical rectangle and a
 * scale. The event handlers only store values; a done event calls Settle, which works out the
 * rectangle and calls changed_ if something differs. Values from xdg-output win over those worked
 * out from the output's mode, place and scale.
 */
#include "linux/wayland/WaylandOutput.h"

#include <wayland-client.h>

#include <utility>

#include "xdg-output-unstable-v1-client-protocol.h"

WaylandOutput::WaylandOutput(
    wl_output* output, std::uint32_t globalName, zxdg_output_manager_v1* xdgOutputs, std::function<void()> changed)
    : output_(output), globalName_(globalName), changed_(std::move(changed))
{
    static const wl_output_listener listener = {
        &OnGeometry,
        &OnMode,
        &OnDone,
        &OnScale,
        &OnName,
        &OnDescription,
    };
    wl_output_add_listener(output_, &listener, this);
    UseXdgOutputs(xdgOutputs);
}

WaylandOutput::~WaylandOutput()
{
    // The xdg output extends the wl_output, so it goes first.
    if (xdgOutput_) zxdg_output_v1_destroy(xdgOutput_);
    if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(output_);
    else
        wl_output_destroy(output_);
}

void WaylandOutput::UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs)
{
    // Harmless to repeat: without a manager, or with an xdg output already made, nothing happens.
    // So both the constructor and a manager announced late can call it.
    if (!xdgOutputs || xdgOutput_) return;
    static const zxdg_output_v1_listener listener = {
        &OnLogicalPosition,
        &OnLogicalSize,
        &OnXdgDone,
        &OnXdgName,
        &OnXdgDescription,
    };
    xdgOutput_ = zxdg_output_manager_v1_get_xdg_output(xdgOutputs, output_);
    zxdg_output_v1_add_listener(xdgOutput_, &listener, this);
}

void WaylandOutput::OnGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
    std::int32_t, const char*, const char*, std::int32_t transform)
{
    auto* self = static_cast<WaylandOutput*>(data);
    self->x_ = x;
    self->y_ = y;
    // A quarter turn lays the mode's width along the desktop's height.
    self->turned_ = transform % 2 == 1;
}

void WaylandOutput::OnMode(
    void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    // Modes that are merely supported may be listed too; taking one would give a wrong size.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* self = static_cast<WaylandOutput*>(data);
    self->modeWidth_ = width;
    self->modeHeight_ = height;
}

void WaylandOutput::OnDone(void* data, wl_output*) { static_cast<WaylandOutput*>(data)->Settle(); }

void WaylandOutput::OnScale(void* data, wl_output*, std::int32_t factor)
{
    // Settle divides by the scale, so it is kept at 1 or more.
    static_cast<WaylandOutput*>(data)->scale_ = factor < 1 ? 1 : factor;
}

void WaylandOutput::OnName(void* data, wl_output*, const char* name)
{
    auto* self = static_cast<WaylandOutput*>(data);
    // With an xdg output, this name only fills an empty one; OnXdgName overwrites whatever is
    // there.
    if (!self->xdgOutput_ || self->name_.empty()) self->name_ = name ? name : "";
}

void WaylandOutput::OnDescription(void*, wl_output*, const char*) {}

void WaylandOutput::OnLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y)
{
    auto* self = static_cast<WaylandOutput*>(data);
    self->logicalX_ = x;
    self->logicalY_ = y;
}

void WaylandOutput::OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height)
{
    auto* self = static_cast<WaylandOutput*>(data);
    self->logicalWidth_ = width;
    self->logicalHeight_ = height;
    self->xdgSized_ = true;
}

// Since xdg-output 3 the output's own done event closes the group; before, this one does.
void WaylandOutput::OnXdgDone(void* data, zxdg_output_v1*) { static_cast<WaylandOutput*>(data)->Settle(); }

void WaylandOutput::OnXdgName(void* data, zxdg_output_v1*, const char* name)
{
    static_cast<WaylandOutput*>(data)->name_ = name ? name : "";
}

void WaylandOutput::OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

void WaylandOutput::Settle()
{
    PixelRect logical;
    if (xdgSized_) {
        logical = {logicalX_, logicalY_, logicalWidth_, logicalHeight_};
    } else {
        // A current mode of 1920 by 1080, turned, at scale 2 becomes 1080 by 1920 and then 540 by
        // 960.
        const int width = turned_ ? modeHeight_ : modeWidth_;
        const int height = turned_ ? modeWidth_ : modeHeight_;
        logical = {x_, y_, width / scale_, height / scale_};
    }
    // An empty rectangle changes nothing: an output not yet ready stays so, and a ready one keeps
    // its last place.
    if (logical.IsEmpty()) return;
    // Both kinds of done event can end here for one change; comparing with what was last told
    // keeps the second from being reported again. A new name alone is not reported.
    const bool news = !ready_ || logical != logical_ || scale_ != toldScale_;
    logical_ = logical;
    toldScale_ = scale_;
    ready_ = true;
    // Called last, so the callback already sees the new rectangle, scale and readiness.
    if (news && changed_) changed_();
}
