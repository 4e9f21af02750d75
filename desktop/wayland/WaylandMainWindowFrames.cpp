// The main window's pixels on their way to the compositor: the gauges' surface, the damage kept
// until the compositor calls for a frame, the buffers, and the surface on its output.
#include <QTimer>

#include "desktop/qt/QtTextFont.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

// How long the compositor may leave a frame uncalled for before the window counts as unseen: its
// output is off or shows something else. Far longer than any frame at any speed.
constexpr int UnseenAfterMs = 1500;
// How soon to look again for a buffer when the compositor holds every one.
constexpr int BufferRetryMs = 4;

}  // namespace

void WaylandMainWindow::LayOutPixels(int width, int height, int gridHeight)
{
    pixels_.Resize(width, height, look_.MainWindow.Background);
    gridHeight_ = std::min(gridHeight, height);
    if (gauges_.Board().Count() > 0) {
        PrepareGaugeArea(gauges_.Board());
        gauges_.Changed();
    }
    pixels_.CopyPanel(panel_.Pixels(), panel_.Area(), panel_.Pixels().Rect());
    buffers_.Resize(width, height);
    damage_.Clear();
    Damage(pixels_.Pixels().Rect());
    if (surface_) {
        surface_->SetSize(width, height, scale_);
        // The margins follow the scale too: a new scale came with a new place in the core's pixels.
        surface_->Commit();
    }
    RequestFrame();
}

void WaylandMainWindow::Damage(const PixelRect& area)
{
    if (area.IsEmpty()) return;
    damage_.Add(area);
    buffers_.Changed(area);
}

// --- the gauges' surface

void WaylandMainWindow::PrepareGaugeArea(GaugeBoard& board)
{
    board.SetTarget(pixels_.Row(0), pixels_.Width(), gridHeight_, pixels_.Stride());
}

std::unique_ptr<TextFont> WaylandMainWindow::DialTextFontFor(const DialTextLook& look)
{
    return std::make_unique<QtTextFont>(look);
}

void WaylandMainWindow::RunOnNextTurn()
{
    QTimer::singleShot(0, this, [this] { gauges_.ShowPending(); });
}

void WaylandMainWindow::ShowFrame(const GaugeBoard&, const ChangedRects& rects)
{
    for (const PixelRect& rect : rects) Damage(rect);
    RequestFrame();
}

void WaylandMainWindow::ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects)
{
    ShowFrame(board, rects);
}

// --- frames

void WaylandMainWindow::RequestFrame()
{
    if (!surface_ || !surface_->IsConfigured() || minimised_ || damage_.IsEmpty()) return;
    // Merged with whatever else changes before the compositor calls for the next frame.
    if (surface_->FramePending()) {
        frameWanted_ = true;
        return;
    }
    Present();
}

void WaylandMainWindow::Present()
{
    if (!surface_ || !surface_->IsConfigured() || minimised_ || damage_.IsEmpty()) return;
    const ShmBufferSet::Ready ready = buffers_.Free();
    if (!ready.Buffer) {
        bufferWait_->start(BufferRetryMs);
        return;
    }
    for (const PixelRect& area : *ready.Lacks) CopyAtOpacity(pixels_.Pixels(), area, ready.Buffer->Pixels(), opacity_);
    buffers_.Taken(*ready.Buffer);
    surface_->Show(*ready.Buffer, damage_);
    damage_.Clear();
    frameWanted_ = false;
    ++framesShown_;
    sightTimer_->start(UnseenAfterMs);
}

void WaylandMainWindow::FrameDone()
{
    sightTimer_->stop();
    if (unseen_) {
        unseen_ = false;
        ReportSight();
    }
    if (frameWanted_) Present();
}

// --- the surface and its output

void WaylandMainWindow::EnsureSurface()
{
    if (surface_ || !shown_ || !output_) return;
    LayerSurface::Events events;
    events.Configured = [this] {
        // Everything again: the surface may have been off the screen.
        Damage(pixels_.Pixels().Rect());
        if (surface_->FramePending()) return;
        Present();
    };
    events.Closed = [this] {
        // Not from inside the surface's own listener.
        QTimer::singleShot(0, this, [this] { SurfaceClosed(); });
    };
    events.FrameDone = [this] { FrameDone(); };
    events.PreferredScale = [this](double scale) {
        if (scale == scale_) return;
        TakeScale(scale);
        QTimer::singleShot(0, this, [this] { gadget_->ScaleChanged(std::nullopt); });
    };
    surface_ = std::make_unique<LayerSurface>(connection_, *output_,
        onTop_ ? LayerSurface::Layer::Top : LayerSurface::Layer::Bottom, "sorvane", std::move(events));
    surface_->SetSize(pixels_.Width(), pixels_.Height(), scale_);
    surface_->SetMargins(MarginsFor(placeLeft_, placeTop_, output_->Logical()));
    surface_->SetKeyboardOnDemand(keyboardWanted_);
    if (minimised_) return;
    surface_->Commit();
}

void WaylandMainWindow::SurfaceClosed()
{
    if (!surface_ || surface_->IsConfigured()) return;
    surface_.reset();
    if (!StillThere(output_)) output_ = nullptr;
    FollowPlace();
    EnsureSurface();
}

bool WaylandMainWindow::StillThere(const WaylandOutput* output) const
{
    for (const WaylandOutput* ready : connection_.ReadyOutputs()) {
        if (ready == output) return true;
    }
    return false;
}

void WaylandMainWindow::OutputsChanged()
{
    if (!StillThere(output_)) {
        // Its output went: the surface goes with it (the compositor closes it too).
        surface_.reset();
        output_ = nullptr;
    }
    FollowPlace();
}

void WaylandMainWindow::FollowPlace()
{
    const auto ready = connection_.ReadyOutputs();
    if (ready.empty()) return;
    std::vector<PixelRect> outputs;
    for (const WaylandOutput* output : ready) outputs.push_back(output->Logical());
    const PixelRect logical{
        placeLeft_, placeTop_, ToLogical(pixels_.Width(), scale_), ToLogical(pixels_.Height(), scale_)};
    const WaylandOutput* holding = ready[static_cast<std::size_t>(OutputHolding(outputs, logical))];
    if (!output_ || (!holdOutput_ && holding != output_)) {
        MoveToOutput(*holding);
        return;
    }
    if (!surface_) return;
    surface_->SetMargins(MarginsFor(placeLeft_, placeTop_, output_->Logical()));
    surface_->Commit();
}

void WaylandMainWindow::MoveToOutput(const WaylandOutput& output)
{
    // A layer surface stays on the output it was made for: a new one on the other.
    surface_.reset();
    output_ = &output;
    const double scale = QuarterStepScale(output.IntegerScale());
    EnsureSurface();
    if (scale == scale_) return;
    TakeScale(scale);
    // Laid out and drawn anew at the new scale once this call is over; the place stays logical.
    QTimer::singleShot(0, this, [this] { gadget_->ScaleChanged(std::nullopt); });
}
