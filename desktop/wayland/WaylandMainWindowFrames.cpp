// The main window's pixels on their way to the compositor: the gauges' surface, and the paced
// surface on the output that holds the window.
#include <QTimer>

#include "desktop/qt/QtTextFont.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"

void WaylandMainWindow::LayOutPixels(int width, int height, int gridHeight)
{
    pixels_.Resize(width, height, look_.MainWindow.Background);
    gridHeight_ = std::min(gridHeight, height);
    if (gauges_.Board().Count() > 0) {
        PrepareGaugeArea(gauges_.Board());
        gauges_.Changed();
    }
    pixels_.CopyPanel(panel_.Pixels(), panel_.Area(), panel_.Pixels().Rect());
    if (surface_) surface_->Resize(width, height, scale_);
}

void WaylandMainWindow::Damage(const PixelRect& area)
{
    if (surface_) surface_->Damage(area);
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

void WaylandMainWindow::ShowFrame(const GaugeBoard& board, const ChangedRects& rects)
{
    if (!surface_) return;
    // Only the row spans the needles drew on are copied and blended again, far fewer pixels than
    // the gauges' rectangles; a fresh start draws the background between the gauges too, which
    // no gauge's spans hold.
    if (board.DrewWholeTarget()) {
        for (const PixelRect& rect : rects) surface_->Damage(rect);
    } else {
        SpanCover cover;
        for (int i = 0; i < board.Count(); ++i)
            cover.Cover(board.Gauge(i).Drawn().All(), [this](const PixelRect& rect) { surface_->Damage(rect); });
    }
    surface_->ShowChanges();
}

void WaylandMainWindow::ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects)
{
    ShowFrame(board, rects);
}

// --- the surface and its output

void WaylandMainWindow::EnsureSurface()
{
    if (surface_ || !shown_ || minimised_ || !output_) return;
    PacedSurface::Events events;
    events.Closed = [this] { SurfaceClosed(); };
    events.SightChanged = [this] { ReportSight(); };
    events.PreferredScale = [this](double scale) {
        if (scale == scale_) return;
        TakeScale(scale);
        RelayOutSoon();
    };
    PacedSurface::Setting setting;
    setting.Layer = onTop_ ? LayerSurface::Layer::Top : LayerSurface::Layer::Bottom;
    setting.Margins = MarginsFor(placeLeft_, placeTop_, output_->Logical());
    setting.Scale = scale_;
    setting.Opacity = opacity_;
    setting.KeyboardOnDemand = KeyboardOnDemand();
    surface_ =
        std::make_unique<PacedSurface>(connection_, *output_, "sorvane", pixels_.Pixels(), setting, std::move(events));
}

void WaylandMainWindow::SurfaceClosed()
{
    if (!surface_) return;
    DropSurface();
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
    if (output_ && StillThere(output_)) {
        FollowPlace();
        return;
    }
    // Its output went: the surface goes with it (the compositor closes it too), and the gadget
    // lays the window out again for the output it lands on and keeps it on the desktop.
    DropSurface();
    output_ = nullptr;
    FollowPlace();
    if (output_) RelayOutSoon();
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
    if (surface_) surface_->Place(MarginsFor(placeLeft_, placeTop_, output_->Logical()));
}

void WaylandMainWindow::MoveToOutput(const WaylandOutput& output)
{
    // A layer surface stays on the output it was made for: a new one on the other.
    DropSurface();
    output_ = &output;
    const double scale = QuarterStepScale(output.IntegerScale());
    EnsureSurface();
    if (scale == scale_) return;
    TakeScale(scale);
    // Laid out and drawn anew at the new scale once this call is over; the place stays logical.
    RelayOutSoon();
}

void WaylandMainWindow::RelayOutSoon()
{
    if (relayOutQueued_) return;
    relayOutQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        relayOutQueued_ = false;
        if (gadget_) gadget_->ScaleChanged(std::nullopt);
    });
}
