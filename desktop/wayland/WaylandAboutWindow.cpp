#include "desktop/wayland/WaylandAboutWindow.h"

#include <cmath>
#include <utility>
#include <vector>

#include "desktop/qt/Artwork.h"
#include "linux/LinuxProcessor.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"
#include "linux/wayland/WaylandSeat.h"
#include "look/GadgetLook.h"

namespace {

double OutputScale(const WaylandOutput* output) { return output ? QuarterStepScale(output->IntegerScale()) : 1.0; }

AboutWindowLook LookAt(double scale) { return LookAtScale(scale).AboutWindow; }

}  // namespace

WaylandAboutWindow::WaylandAboutWindow(WaylandConnection& connection, WaylandSeat& seat, MainWindowServices services,
    std::function<const WaylandOutput*()> gadgetOutput)
    : connection_(connection),
      seat_(seat),
      services_(std::move(services)),
      gadgetOutput_(std::move(gadgetOutput)),
      scale_(OutputScale(gadgetOutput_())),
      processor_(std::make_unique<LinuxProcessor>()),
      drawing_(LookAt(scale_), fonts_, ProgramArtwork()),
      box_(*this, *processor_, drawing_.Look().Controls),
      input_(seat, box_, *this),
      cursors_(connection)
{
    outputsWatch_ = connection_.WatchOutputs([this] { OutputsChanged(); });
}

WaylandAboutWindow::~WaylandAboutWindow()
{
    connection_.ForgetOutputsWatch(outputsWatch_);
    surface_.reset();
}

void WaylandAboutWindow::Show()
{
    if (!surface_) {
        // The output and its scale are settled before AboutBox measures and places the window.
        output_ = OpeningOutput();
        if (!output_) return;
        if (OutputScale(output_) != scale_) TakeScale(OutputScale(output_));
    }
    box_.Show();
}

const WaylandOutput* WaylandAboutWindow::OpeningOutput()
{
    const WaylandOutput* gadgets = gadgetOutput_();
    const auto ready = connection_.ReadyOutputs();
    if (ready.empty()) return nullptr;
    if (!gadgets) gadgets = ready.front();
    if (!placed_) return gadgets;
    const PixelRect logical{placeLeft_, placeTop_, ToLogical(drawing_.Pixels().Width(), scale_),
        ToLogical(drawing_.Pixels().Height(), scale_)};
    const WaylandOutput* holding = nullptr;
    long long most = 0;
    for (const WaylandOutput* output : ready) {
        const long long area = output->Logical().Intersected(logical).Area();
        if (area > most) {
            most = area;
            holding = output;
        }
    }
    if (holding) return holding;
    // Where it was left is on no output any more: back to the middle of the gadget's.
    const PixelRect area = gadgets->Logical();
    const WindowPosition centred = AboutCentredPosition(area, logical.Width, logical.Height);
    placeLeft_ = centred.Left;
    placeTop_ = centred.Top;
    return gadgets;
}

void WaylandAboutWindow::TakeScale(double scale)
{
    scale_ = scale;
    drawing_.TakeLook(LookAt(scale));
    if (surface_) surface_->Resize(drawing_.Pixels().Width(), drawing_.Pixels().Height(), scale_);
}

void WaylandAboutWindow::ShowChanged(const PixelRect& area)
{
    if (!surface_ || area.IsEmpty()) return;
    surface_->Damage(area);
    surface_->ShowChanges();
}

void WaylandAboutWindow::OutputsChanged()
{
    if (!output_) return;
    for (const WaylandOutput* ready : connection_.ReadyOutputs())
        if (ready == output_) return;
    // Its output went, and the surface with it; the next showing finds another.
    output_ = nullptr;
    box_.Hide();
    surface_.reset();
}

// --- AboutWindowPort

void WaylandAboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    ShowChanged(drawing_.SetLabelText(control, text));
}

void WaylandAboutWindow::ShowOkPressed(bool pressed) { ShowChanged(drawing_.ShowOkPressed(pressed)); }

void WaylandAboutWindow::ShowWindow()
{
    if (surface_ || !output_) return;
    PacedSurface::Events events;
    // Taken away by the compositor: hidden, as a close request hides it.
    events.Closed = [this] { box_.CloseRequested(); };
    events.PreferredScale = [this](double scale) {
        if (scale != scale_) TakeScale(scale);
    };
    PacedSurface::Setting setting;
    setting.Layer = LayerSurface::Layer::Overlay;
    setting.Margins = MarginsFor(placeLeft_, placeTop_, output_->Logical());
    setting.Scale = scale_;
    // Escape and Return reach it without a click first (sway gives a surface that takes keys on
    // demand the keyboard when it maps in the top or overlay layer), and the desktop keeps its
    // keys once it is left for another window.
    setting.KeyboardOnDemand = true;
    surface_ = std::make_unique<PacedSurface>(
        connection_, *output_, "sorvane-about", drawing_.Pixels(), setting, std::move(events));
}

void WaylandAboutWindow::HideWindow() { surface_.reset(); }

PixelRect WaylandAboutWindow::Frame() const
{
    return PixelRect{ToCorePixels(placeLeft_, scale_), ToCorePixels(placeTop_, scale_), drawing_.Pixels().Width(),
        drawing_.Pixels().Height()};
}

void WaylandAboutWindow::MoveTo(WindowPosition position)
{
    placed_ = true;
    placeLeft_ = ToLogical(position.Left, scale_);
    placeTop_ = ToLogical(position.Top, scale_);
    // A layer surface stays on its output: the window moves about that one. output_ is let go (and
    // the surface with it) as soon as the output goes, so this never places against one gone.
    if (surface_ && output_) surface_->Place(MarginsFor(placeLeft_, placeTop_, output_->Logical()));
}

MonitorSet WaylandAboutWindow::Monitors() const
{
    std::vector<PixelRect> outputs;
    for (const WaylandOutput* output : connection_.ReadyOutputs()) outputs.push_back(output->Logical());
    return CoreMonitors(outputs, scale_);
}

WindowPosition WaylandAboutWindow::Pointer() const
{
    // A Wayland client does not learn where the pointer is on the desktop. AboutBox opens the
    // window on the pointer's monitor; here that is the gadget's, the one the user looks at.
    const WaylandOutput* output = output_ ? output_ : gadgetOutput_();
    if (!output) return {};
    const PixelRect area = ToCorePixels(output->Logical(), scale_);
    return {area.Left + area.Width / 2, area.Top + area.Height / 2};
}

void WaylandAboutWindow::ShowError(const std::string& text) { services_.ShowErrorReport(QString::fromStdString(text)); }

// --- AboutInputWindow

wl_surface* WaylandAboutWindow::InputSurface() { return surface_ ? surface_->Surface().Surface() : nullptr; }

void WaylandAboutWindow::ShowCursor(AboutCursor cursor, std::uint32_t serial)
{
    // The theme's pictures come in whole scales: the next one up stays sharp when reduced.
    cursors_.Show(seat_, cursor == AboutCursor::Hand ? PointerCursors::Shape::Hand : PointerCursors::Shape::Arrow,
        static_cast<int>(std::ceil(scale_)), serial);
}
