/*
 * Shows the About box as an overlay layer surface of its own on the gadget's output. Pointer
 * events arrive in logical pixels, are turned into the drawing's pixels, matched to a control
 * there and handed to box_, which decides what they mean and works back through this class's
 * window methods. Those change drawing_'s picture or the kept place, then pass the changed area or
 * new margins to surface_. surface_ exists only while the window is shown. The scale is settled
 * before box_ shows the window and stays put until the surface is gone.
 */
#include "desktop/wayland/WaylandAboutWindow.h"

#include <cmath>

#include "desktop/qt/Artwork.h"
#include "linux/LinuxProcessor.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"
#include "look/GadgetLook.h"

namespace {

double ScaleOf(const WaylandOutput* output) { return output ? QuarterStepScale(output->IntegerScale()) : 1.0; }

}  // namespace

// Members are initialised in the order the class declares them, and these depend on each other:
// scale_ calls gadgetOutput_, drawing_ needs scale_, and box_ takes processor_ and drawing_'s
// look. gadgetOutput must therefore be callable already during construction; a null output from it
// is fine and gives scale 1.
WaylandAboutWindow::WaylandAboutWindow(
    WaylandConnection& connection, MainWindowServices services, std::function<const WaylandOutput*()> gadgetOutput)
    : connection_(connection),
      services_(std::move(services)),
      gadgetOutput_(std::move(gadgetOutput)),
      scale_(ScaleOf(gadgetOutput_())),
      processor_(std::make_unique<LinuxProcessor>()),
      drawing_(LookAtScale(scale_).AboutWindow, fonts_, ProgramArtwork()),
      box_(*this, *processor_, drawing_.Look().Controls)
{
}

WaylandAboutWindow::~WaylandAboutWindow() = default;

void WaylandAboutWindow::Show()
{
    // Before the behaviour measures and places it: sizes and places are at this scale.
    if (!surface_) TakeOutputScale();
    box_.Show();
}

// Called only while there is no surface, since a new look may change the size of the picture the
// surface reads from.
void WaylandAboutWindow::TakeOutputScale()
{
    const double scale = ScaleOf(gadgetOutput_());
    if (scale == scale_) return;
    scale_ = scale;
    drawing_.TakeLook(LookAtScale(scale).AboutWindow);
}

// --- the pointer and keys

AboutControlAt WaylandAboutWindow::ControlAt(double x, double y, int& windowX, int& windowY) const
{
    // Floor, not a plain cast, which rounds toward zero: at scale 1.5 an x of -0.5 gives -0.75 and
    // so pixel -1, outside the window, where a cast would give pixel 0.
    windowX = static_cast<int>(std::floor(x * scale_));
    windowY = static_cast<int>(std::floor(y * scale_));
    return drawing_.ControlAt(windowX, windowY);
}

void WaylandAboutWindow::PointerPressed(MouseButton button, AboutPress press, double x, double y)
{
    int windowX = 0;
    int windowY = 0;
    const AboutControlAt control = ControlAt(x, y, windowX, windowY);
    box_.PointerPressed(button, press, control, windowX, windowY);
}

void WaylandAboutWindow::PointerMoved(double x, double y)
{
    int windowX = 0;
    int windowY = 0;
    const AboutControlAt control = ControlAt(x, y, windowX, windowY);
    box_.PointerMoved(control, windowX, windowY);
}

void WaylandAboutWindow::PointerReleased(MouseButton button, double x, double y)
{
    int windowX = 0;
    int windowY = 0;
    box_.PointerReleased(button, ControlAt(x, y, windowX, windowY));
}

AboutCursor WaylandAboutWindow::CursorAt(double x, double y) const
{
    int windowX = 0;
    int windowY = 0;
    return drawing_.CursorOver(ControlAt(x, y, windowX, windowY));
}

// --- the window

void WaylandAboutWindow::ShowChanged(const PixelRect& area)
{
    // Without a surface the change just stays in the picture; a new surface shows the whole
    // picture once configured.
    if (!surface_ || area.IsEmpty()) return;
    surface_->Damage(area);
    surface_->ShowChanges();
}

void WaylandAboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    ShowChanged(drawing_.SetLabelText(control, text));
}

void WaylandAboutWindow::ShowOkPressed(bool pressed) { ShowChanged(drawing_.ShowOkPressed(pressed)); }

void WaylandAboutWindow::ShowWindow()
{
    if (surface_) return;
    const WaylandOutput* output = gadgetOutput_();
    // surface_ stays null here, so a later call can still open the window.
    if (!output) return;
    PacedSurface::Events events;
    // PacedSurface calls this from the event loop, not from its own listener, so hiding may
    // destroy the surface.
    events.Closed = [this] { box_.Hide(); };
    PacedSurface::Setting setting;
    setting.Layer = LayerSurface::Layer::Overlay;
    setting.Margins = MarginsFor(placeLeft_, placeTop_, output->Logical());
    setting.Scale = scale_;
    // Escape and Return reach it once it is clicked, without taking the desktop's keys meanwhile.
    setting.KeyboardOnDemand = true;
    surface_ = std::make_unique<PacedSurface>(
        connection_, *output, "sorvane-about", drawing_.Pixels(), setting, std::move(events));
}

void WaylandAboutWindow::HideWindow() { surface_.reset(); }

PixelRect WaylandAboutWindow::Frame() const
{
    return {ToCorePixels(placeLeft_, scale_), ToCorePixels(placeTop_, scale_), drawing_.Pixels().Width(),
        drawing_.Pixels().Height()};
}

void WaylandAboutWindow::MoveTo(WindowPosition position)
{
    placeLeft_ = ToLogical(position.Left, scale_);
    placeTop_ = ToLogical(position.Top, scale_);
    if (!surface_) return;
    // A layer surface stays on its output: the window moves about that one, while it is there (the
    // compositor closes the surface of an output that went).
    for (const WaylandOutput* output : connection_.ReadyOutputs()) {
        // Only addresses are compared, so an output that went matches nothing and its area isn't
        // read.
        if (output == &surface_->Output()) surface_->Place(MarginsFor(placeLeft_, placeTop_, output->Logical()));
    }
}

MonitorSet WaylandAboutWindow::Monitors() const
{
    std::vector<PixelRect> outputs;
    for (const WaylandOutput* output : connection_.ReadyOutputs()) outputs.push_back(output->Logical());
    return CoreMonitors(outputs, ScaleOf(gadgetOutput_()));
}

// Where the pointer is on the desktop no Wayland client may know: the window opens on the gadget's
// output, which is where the user chose About.
WindowPosition WaylandAboutWindow::Pointer() const
{
    // The centre of that output stands in for the pointer: an area at 1920, 0 of 2880 by 1620 core
    // pixels gives 3360, 810. With no output it is the default position.
    const WaylandOutput* output = gadgetOutput_();
    if (!output) return {};
    const PixelRect area = ToCorePixels(output->Logical(), ScaleOf(output));
    return {area.Left + area.Width / 2, area.Top + area.Height / 2};
}

void WaylandAboutWindow::ShowError(const std::string& text) { services_.ShowErrorReport(QString::fromStdString(text)); }
