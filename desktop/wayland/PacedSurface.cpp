#include "desktop/wayland/PacedSurface.h"

#include <QTimer>

#include "desktop/wayland/WindowPixels.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

// How long the compositor may leave a frame uncalled for before the surface counts as unseen: its
// output is off or shows something else. Far longer than any frame at any speed.
constexpr int UnseenAfterMs = 1500;
// How soon to look again for a buffer when the compositor holds every one.
constexpr int BufferRetryMs = 4;

LayerSurface::Events SurfaceEvents(PacedSurface& owner, const std::function<void()>& configured,
    const std::function<void()>& frameDone, const PacedSurface::Events& events)
{
    LayerSurface::Events surfaceEvents;
    surfaceEvents.Configured = configured;
    surfaceEvents.FrameDone = frameDone;
    surfaceEvents.PreferredScale = events.PreferredScale;
    // Not from inside the surface's own listener: the owner may well destroy it.
    surfaceEvents.Closed = [&owner, closed = events.Closed] {
        if (closed) QTimer::singleShot(0, &owner, closed);
    };
    return surfaceEvents;
}

}  // namespace

PacedSurface::PacedSurface(WaylandConnection& connection, const WaylandOutput& output, const std::string& name,
    const Picture& source, const Setting& setting, Events events)
    : source_(source),
      events_(std::move(events)),
      surface_(connection, output, setting.Layer, name,
          SurfaceEvents(
              *this,
              [this] {
                  // Everything again: the surface may have been off the screen.
                  Damage(source_.Rect());
                  ShowChanges();
              },
              [this] { FrameDone(); }, events_)),
      buffers_(connection.Shm())
{
    sightTimer_ = new QTimer(this);
    sightTimer_->setSingleShot(true);
    connect(sightTimer_, &QTimer::timeout, this, [this] {
        if (!surface_.FramePending() || unseen_) return;
        unseen_ = true;
        if (events_.SightChanged) events_.SightChanged();
    });
    bufferWait_ = new QTimer(this);
    bufferWait_->setSingleShot(true);
    connect(bufferWait_, &QTimer::timeout, this, [this] { Present(); });
    // Sized and placed before the first commit, which the compositor answers with a configure.
    opacity_ = setting.Opacity;
    buffers_.SetOpaque(opacity_ == 255);
    buffers_.Resize(source_.Width(), source_.Height());
    surface_.SetSize(source_.Width(), source_.Height(), setting.Scale);
    surface_.SetMargins(setting.Margins);
    surface_.SetKeyboardOnDemand(setting.KeyboardOnDemand);
    surface_.Commit();
}

PacedSurface::~PacedSurface() = default;

void PacedSurface::Resize(int width, int height, double scale)
{
    buffers_.Resize(width, height);
    surface_.SetSize(width, height, scale);
    damage_.Clear();
    Damage(PixelRect{0, 0, width, height});
    surface_.Commit();
    ShowChanges();
}

void PacedSurface::Place(const SurfaceMargins& margins)
{
    if (margins == surface_.Margins() && surface_.IsConfigured()) return;
    surface_.SetMargins(margins);
    surface_.Commit();
}

void PacedSurface::SetOpacity(std::uint8_t alpha)
{
    if (alpha == opacity_) return;
    opacity_ = alpha;
    buffers_.SetOpaque(alpha == 255);
    Damage(source_.Rect());
    ShowChanges();
}

void PacedSurface::SetLayer(LayerSurface::Layer layer)
{
    surface_.SetLayer(layer);
    surface_.Commit();
}

void PacedSurface::Damage(const PixelRect& area)
{
    const PixelRect clipped = area.Intersected(PixelRect{0, 0, buffers_.Width(), buffers_.Height()});
    if (clipped.IsEmpty()) return;
    damage_.Add(clipped);
    buffers_.Changed(clipped);
}

void PacedSurface::ShowChanges()
{
    if (!surface_.IsConfigured() || damage_.IsEmpty()) return;
    // Merged with whatever else changes before the compositor calls for the next frame.
    if (surface_.FramePending()) {
        frameWanted_ = true;
        return;
    }
    Present();
}

void PacedSurface::Present()
{
    if (!surface_.IsConfigured() || damage_.IsEmpty()) return;
    const ShmBufferSet::Ready ready = buffers_.Free();
    if (!ready.Buffer) {
        bufferWait_->start(BufferRetryMs);
        return;
    }
    for (const PixelRect& area : *ready.Lacks) CopyAtOpacity(source_, area, ready.Buffer->Pixels(), opacity_);
    buffers_.Taken(*ready.Buffer);
    surface_.Show(*ready.Buffer, damage_);
    damage_.Clear();
    frameWanted_ = false;
    ++framesShown_;
    sightTimer_->start(UnseenAfterMs);
}

void PacedSurface::FrameDone()
{
    sightTimer_->stop();
    if (unseen_) {
        unseen_ = false;
        if (events_.SightChanged) events_.SightChanged();
    }
    if (frameWanted_) Present();
}
