// The start-up, in the order the gadget's parts depend on one another, and the shutdown that
// every way of ending goes through.
#include <exception>
#include <utility>

#include "behaviour/Gadget.h"

Gadget::Gadget(Desktop& desktop, SystemPorts ports)
    : desktop_(desktop), ports_(std::move(ports)), tick_(settings_, *this)
{
    // Finds whether the program already starts at log-on; the saved setting decides at start-up.
    autoRun_ = std::make_unique<AutoRun>(*ports_.Autostart, ports_.ProgramPath);
    // A command or two may wait for the sampling frame at a time; reserved here so a frame
    // never allocates.
    waiting_.reserve(16);
}

Gadget::~Gadget() = default;

StartOutcome Gadget::Start()
{
    drag_ = DragState{};
    drag_.SnapDistance = DesignedSnapDistance;
    drag_.SnapToEdges = true;
    // Whatever happens here, the start-up goes on: a failed connection shows as the first
    // sample's error below.
    try {
        counterSource_ = ports_.ConnectCounters();
    } catch (...) {
        counterSource_.reset();
    }
    counters_ = CounterTable{};

    if (const auto problem = ports_.Settings->Prepare()) {
        // Nothing may be saved now, not even by a close request that comes before the end.
        ending_ = true;
        desktop_.ShowErrorDialog(*problem);
        desktop_.Quit(0);
        return StartOutcome::Ending;
    }
    ports_.Settings->Load(settings_);
    // From here on every change is written as it is made: a killed process, a power cut or a
    // lost display then loses at most the change being made.
    savedBytes_ = EncodeSettings(settings_);

    // A failed baseline leaves the window in its first layout (nothing to lay out without a
    // processor count), its menu and Exit working, so the user can still end it; Exit then saves
    // the loaded settings.
    try {
        coreCount_ = SampleCounters();
    } catch (const std::exception& error) {
        desktop_.ShowErrorReport(error.what());
        desktop_.ShowWindow();
        return StartOutcome::NoGauges;
    }
    desktop_.SetMenuCaption(MenuItem::AllCoreUsage, CoreUsageCaption(coreCount_));
    if (coreCount_ == 0 || coreCount_ > MaxCores) {
        desktop_.Beep();
        desktop_.ShowWindow();
        return StartOutcome::NoGauges;
    }
    tick_.SetCoreCount(coreCount_);

    if (const auto item = SpeedItemFor(settings_.FramesPerSecond)) Mark(*item);
    // The rate and the first cycle are set here, but no tick may run before the gauge views
    // exist: the timer waits, stopped, until the window is on show.
    SetFrameRate(settings_.FramesPerSecond);
    desktop_.StopFrameTimer();

    MarkLoadedSettings();
    Mark(MenuItem::StayOnTop, IsFlagOn(settings_.StayOnTop));
    desktop_.SetStayOnTop(IsFlagOn(settings_.StayOnTop));
    BringToForeground();
    Mark(MenuItem::AutoRun, IsFlagOn(settings_.AutoRunEnabled));
    TurnAutoRun(IsFlagOn(settings_.AutoRunEnabled));

    // The window is laid out for the monitor it is about to open on: the saved corner's, or the
    // primary one where it will be centred.
    const MonitorSet monitors = desktop_.Monitors();
    const auto savedScreen = SavedCornersMonitor(settings_.WindowLeft, settings_.WindowTop, monitors);
    LayoutWindow(savedScreen.value_or(PrimaryArea(monitors)));
    BuildGaugeViews(true);
    gaugesBuilt_ = true;
    PlaceWindowAtStartup();
    desktop_.SetOpacity(settings_.Opacity);
    if (const auto item = OpacityItemFor(settings_.Opacity)) Mark(*item);

    // The first percentage then spans at least this pause.
    if (ports_.StartupPauseMs > 0) desktop_.Pause(ports_.StartupPauseMs);
    desktop_.ShowWindow();
    BringToForeground();
    desktop_.StartFrameTimer(frameInterval_);
    return StartOutcome::Running;
}

void Gadget::MarkLoadedSettings()
{
    Mark(IsChoiceOn(settings_.LayoutRows) ? MenuItem::Rows : MenuItem::Columns);
    Mark(IsChoiceOn(settings_.GrayHand) ? MenuItem::GrayHand : MenuItem::ColorHand);
    Mark(IsChoiceOn(settings_.SmallSize) ? MenuItem::Small : MenuItem::Normal);
    Mark(IsChoiceOn(settings_.ProcessorMode) ? MenuItem::ProcessorUsage : MenuItem::AllCoreUsage);
    Mark(IsFlagOn(settings_.ShowNumber) ? MenuItem::ShowNumber : MenuItem::HideNumber);
    Mark(IsFlagOn(settings_.ShowScale) ? MenuItem::ShowScale : MenuItem::HideScale);
    Mark(IsFlagOn(settings_.ShowUsage) ? MenuItem::ShowUsage : MenuItem::HideUsage);
}

void Gadget::PlaceWindowAtStartup()
{
    const MonitorSet monitors = desktop_.Monitors();
    const StartupPlacement place =
        PlaceAtStartup(settings_.WindowLeft, settings_.WindowTop, monitors, layout_.WindowWidth, layout_.WindowHeight);
    // A saved corner near the screen's far edge would otherwise leave most of the window off it.
    const PixelRect kept =
        KeepOnMonitors(PixelRect{place.Left, place.Top, layout_.WindowWidth, layout_.WindowHeight}, monitors);
    desktop_.MoveWindow(kept.Left, kept.Top);
}

void Gadget::KeepWindowOnDesktop()
{
    const PixelRect window = desktop_.WindowRect();
    const PixelRect kept = KeepOnMonitors(
        PixelRect{window.Left, window.Top, layout_.WindowWidth, layout_.WindowHeight}, desktop_.Monitors());
    if (kept.Left == window.Left && kept.Top == window.Top) return;
    desktop_.MoveWindow(kept.Left, kept.Top);
    RecordWindowPosition();
}

void Gadget::BringToForeground()
{
    if (IsFlagOn(settings_.StayOnTop)) desktop_.BringToForeground();
}

void Gadget::CloseRequested(CloseReason reason)
{
    // A second request must not save twice; a second signal is someone insisting, perhaps while
    // a dialog waits for a person who is not there.
    if (ending_) {
        if (reason == CloseReason::Signal) desktop_.EndNow(finalSaveFailed_ ? 1 : 0);
        return;
    }
    ShutdownProgram(reason);
}

void Gadget::AnotherCopyStarted()
{
    if (!ending_) desktop_.RestoreWindow();
}

void Gadget::RecordWindowPosition()
{
    const PixelRect window = desktop_.WindowRect();
    settings_.WindowLeft = window.Left;
    settings_.WindowTop = window.Top;
}

void Gadget::SaveIfChanged()
{
    if (!savedBytes_ || ending_) return;
    const SettingsBytes bytes = EncodeSettings(settings_);
    if (savedBytes_ == bytes) return;
    try {
        ports_.Settings->Save(settings_);
        savedBytes_ = bytes;
        lastSaveProblem_.clear();
    } catch (const std::exception& error) {
        // Told once, not at every later change that fails the same way; the next that succeeds
        // writes everything.
        if (lastSaveProblem_ == error.what()) return;
        lastSaveProblem_ = error.what();
        desktop_.ShowErrorReport(error.what());
    }
}

void Gadget::ShutdownProgram(CloseReason reason)
{
    ending_ = true;
    // The session's end and a signal may come when nobody is at the screen.
    const bool unattended = reason == CloseReason::SessionEnd || reason == CloseReason::Signal;
    // From here on the window takes no more commands: one could restart the frame timer or
    // change a setting while a failed save waits for the user to read why.
    desktop_.StopInput();
    desktop_.StopFrameTimer();
    asleep_ = false;
    // Steps waiting for the next sampling frame will not get one now. A rate the menu already
    // shows as chosen is kept all the same: the file must say what the menu said.
    for (const WaitingStep& step : waiting_)
        if (step.StepKind == WaitingStep::Kind::SetFrameRate) settings_.FramesPerSecond = step.FramesPerSecond;
    waiting_.clear();
    tick_.StartNewCycle();
    desktop_.Pause(200);
    RecordWindowPosition();
    try {
        ports_.Settings->Save(settings_);
    } catch (const std::exception& error) {
        finalSaveFailed_ = true;
        // The old file is still whole and the program ends all the same, as it was asked to. A
        // person who chose to end it learns why the choices were not kept; at the session's end
        // or on a signal nobody may be there to read a dialog, and it must not hold things up.
        if (unattended)
            desktop_.ReportToLog(std::string("The preferences could not be saved: ") + error.what());
        else
            desktop_.ShowErrorDialog(error.what());
    }
    counterSource_.reset();
    // Nobody may have seen why the end went wrong: the status says it.
    desktop_.Quit(finalSaveFailed_ && unattended ? 1 : 0);
}
