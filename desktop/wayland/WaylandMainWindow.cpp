// The main window on Wayland: its construction at the scale of the output that holds it, and the
// Desktop calls that concern the window itself.
#include "desktop/wayland/WaylandMainWindow.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "desktop/qt/Artwork.h"
#include "desktop/wayland/WaylandAboutWindow.h"
#include "desktop/wayland/LogicalPlaceSettings.h"
#include "desktop/wayland/MenuPopups.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

const WaylandOutput* FirstReadyOutput(const WaylandConnection& connection)
{
    const auto ready = connection.ReadyOutputs();
    return ready.empty() ? nullptr : ready.front();
}

double OutputScale(const WaylandOutput* output) { return output ? QuarterStepScale(output->IntegerScale()) : 1.0; }

}  // namespace

WaylandMainWindow::WaylandMainWindow(WaylandConnection& connection, SystemPorts ports, MainWindowServices services)
    : connection_(connection),
      services_(std::move(services)),
      output_(FirstReadyOutput(connection)),
      scale_(OutputScale(output_)),
      look_(LookAtScale(scale_)),
      gauges_(*this, EmbeddedArtwork()),
      panel_(look_.MainWindow, scale_, fonts_, ProgramArtwork())
{
    frameTimer_ = new QTimer(this);
    // As on X11: a coarse timer would move the sampling moment while asleep between samples.
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, [this] {
        inFrameTimer_ = true;
        gadget_->FrameTimerFired();
        inFrameTimer_ = false;
    });
    for (int i = 0; i < MenuItemCount; ++i) captions_[static_cast<std::size_t>(i)] = MenuCaption(MenuItemAt(i));
    ShowDesignedLayout();
    outputsWatch_ = connection_.WatchOutputs([this] { OutputsChanged(); });

    // The file's place is logical; the core's is at the scale of the output the window opens on.
    auto file = ports.Settings;
    ports.Settings = std::make_shared<LogicalPlaceSettings>(
        std::move(file),
        [this](int left, int top) {
            if (left == -1 && top == -1) return scale_;
            for (const WaylandOutput* output : connection_.ReadyOutputs()) {
                if (!output->Logical().Contains(PixelRect{left, top, 1, 1})) continue;
                output_ = output;
                if (OutputScale(output) != scale_) TakeScale(OutputScale(output));
                break;
            }
            return scale_;
        },
        [this] { return scale_; });
    gadget_ = std::make_unique<Gadget>(static_cast<Desktop&>(*this), std::move(ports));
    StartInput();
}

WaylandMainWindow::~WaylandMainWindow()
{
    connection_.ForgetOutputsWatch(outputsWatch_);
    connection_.ForgetSeatWatch(seatWatch_);
    menu_.reset();
    input_.reset();
    seat_.reset();
    gadget_.reset();
    surface_.reset();
}

void WaylandMainWindow::TakeScale(double scale)
{
    scale_ = scale;
    look_ = LookAtScale(scale);
    panel_.TakeLook(look_.MainWindow, scale);
    if (!laidOut_) ShowDesignedLayout();
}

void WaylandMainWindow::ShowDesignedLayout()
{
    // What shows when no gauges are made.
    const WindowLayout designed = DesignedWindowLayout(look_.MainWindow);
    panel_.SetLayout(designed);
    LayOutPixels(designed.WindowWidth, designed.WindowHeight, designed.TitlePanel.Top);
}

void WaylandMainWindow::ReportSight()
{
    if (!gadget_) return;
    const bool unseen = surface_ && surface_->Unseen();
    gadget_->SightChanged(WindowSight{.Shown = shown_, .Minimised = minimised_, .Exposed = !unseen});
}

// --- the window

MonitorSet WaylandMainWindow::Monitors()
{
    std::vector<PixelRect> outputs;
    for (const WaylandOutput* output : connection_.ReadyOutputs()) outputs.push_back(output->Logical());
    return CoreMonitors(outputs, scale_);
}

PixelRect WaylandMainWindow::WindowRect()
{
    return PixelRect{
        ToCorePixels(placeLeft_, scale_), ToCorePixels(placeTop_, scale_), pixels_.Width(), pixels_.Height()};
}

void WaylandMainWindow::ApplyLayout(const WindowLayout& layout)
{
    laidOut_ = true;
    panel_.SetLayout(layout);
    LayOutPixels(layout.WindowWidth, layout.WindowHeight, layout.TitlePanel.Top);
}

void WaylandMainWindow::MoveWindow(int left, int top)
{
    placeLeft_ = ToLogical(left, scale_);
    placeTop_ = ToLogical(top, scale_);
    FollowPlace();
}

void WaylandMainWindow::SetKeyboardOnDemand(bool onDemand)
{
    const bool before = KeyboardOnDemand();
    keyboardOnDemand_ = onDemand;
    if (!surface_ || KeyboardOnDemand() == before) return;
    surface_->Surface().SetKeyboardOnDemand(KeyboardOnDemand());
    surface_->Surface().Commit();
}

void WaylandMainWindow::HoldOutput(bool held)
{
    holdOutput_ = held;
    if (!held) FollowPlace();
}

void WaylandMainWindow::ShowWindow()
{
    shown_ = true;
    minimised_ = false;
    EnsureSurface();
    ReportSight();
}

void WaylandMainWindow::MinimizeWindow()
{
    // A layer surface has no minimised state: the window leaves the screen until restored.
    minimised_ = true;
    // Gone rather than unmapped: how a compositor takes an unmapped layer surface back varies
    // (sway 1.7 sends no configure for the remap), while a new one is mapped alike everywhere.
    DropSurface();
    ReportSight();
}

void WaylandMainWindow::RestoreWindow()
{
    shown_ = true;
    minimised_ = false;
    EnsureSurface();
    ReportSight();
}

void WaylandMainWindow::SetOpacity(std::uint8_t alpha)
{
    if (alpha == opacity_) return;
    opacity_ = alpha;
    if (surface_) surface_->SetOpacity(alpha);
}

void WaylandMainWindow::SetStayOnTop(bool onTop)
{
    onTop_ = onTop;
    if (surface_) surface_->SetLayer(onTop ? LayerSurface::Layer::Top : LayerSurface::Layer::Bottom);
}

// A layer surface is not raised: its layer keeps it above windows or under them.
void WaylandMainWindow::BringToForeground() {}

void WaylandMainWindow::ShowUsageFigure(int percent)
{
    Damage(pixels_.CopyPanel(panel_.Pixels(), panel_.Area(), panel_.ShowUsage(percent)));
    // The gadget tells a new figure only: a frame's end shows it with the gauges.
    if (gauges_.InFrame()) {
        gauges_.AlsoChanged();
        return;
    }
    if (surface_) surface_->ShowChanges();
}

void WaylandMainWindow::StopInput()
{
    inputStopped_ = true;
    input_->Stop();
    menu_->Close();
}

void WaylandMainWindow::SetMenuMark(MenuItem item, bool marked)
{
    marks_[static_cast<std::size_t>(IndexOf(item))] = marked;
    if (menu_) menu_->SetMark(item, marked);
}

void WaylandMainWindow::SetMenuCaption(MenuItem item, const std::string& caption)
{
    captions_[static_cast<std::size_t>(IndexOf(item))] = caption;
    if (menu_) menu_->SetCaption(item, caption);
}

void WaylandMainWindow::StartFrameTimer(int intervalMs)
{
    // Started again from its own firing with the interval it has: it goes on as it is.
    if (inFrameTimer_ && frameTimer_->isActive() && frameTimer_->interval() == intervalMs) return;
    frameTimer_->start(intervalMs);
}

void WaylandMainWindow::StopFrameTimer() { frameTimer_->stop(); }

// --- the rest

void WaylandMainWindow::Beep() { services_.Beep(); }

void WaylandMainWindow::ShowErrorReport(const std::string& text)
{
    services_.ShowErrorReport(QString::fromStdString(text));
}

void WaylandMainWindow::ShowErrorDialog(const std::string& text)
{
    services_.ShowErrorDialog(QString::fromStdString(text));
}

bool WaylandMainWindow::StartBrowser(const std::string& address) { return services_.StartBrowser(address); }

bool WaylandMainWindow::OpenWithDesktop(const std::string& address) { return services_.OpenWithDesktop(address); }

void WaylandMainWindow::ShowAboutWindow()
{
    if (about_)
        about_->Show();
    else
        ReportToLog("no About window to show");
}

void WaylandMainWindow::Pause(int milliseconds) { services_.Pause(milliseconds); }

void WaylandMainWindow::ReportToLog(const std::string& text) { services_.ReportToLog(text); }

void WaylandMainWindow::Quit(int exitStatus)
{
    QTimer::singleShot(0, qApp, [exitStatus] { QCoreApplication::exit(exitStatus); });
}

void WaylandMainWindow::EndNow(int exitStatus)
{
    std::fflush(stderr);
    std::_Exit(exitStatus);
}
