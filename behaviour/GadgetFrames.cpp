// The gauges on the desktop: their layout, their views, the frame tick that moves them, and the
// steps of commands that must wait for the tick.
//
// A command never changes the gauges in the middle of a sampling cycle: a new rate, fresh faces
// or a reset of the needles' paths takes effect just before a sampling tick, where the cycle
// starts anew. Such a step runs at once when the next tick samples anyway, and otherwise waits
// in order and runs as the tick that ends the cycle returns. Nothing spins an event loop to wait,
// so no command can run inside another or inside a tick.
#include <exception>

#include "behaviour/Gadget.h"
#include "gauge/FrameTimer.h"
#include "geometry/Scaling.h"

void Gadget::LayoutWindow(const PixelRect& screen)
{
    const double scale = desktop_.Scale();
    layout_ = ComputeWindowLayout(LayoutInputFrom(settings_, coreCount_, screen.Width, screen.Height, scale));
    desktop_.ApplyLayout(layout_);
    drag_.SnapDistance = ScaledLength(DesignedSnapDistance, scale);
}

int Gadget::FaceLabel(int gauge) const { return IsFlagOn(settings_.ShowNumber) ? gauge : -1; }

void Gadget::BuildGaugeViews(bool create)
{
    if (ending_) return;
    desktop_.StopFrameTimer();
    asleep_ = false;
    if (create) {
        desktop_.GaugesOnScreen().CreateGauges(coreCount_);
        heldBack_.assign(static_cast<std::size_t>(coreCount_), HeldBack{});
        // A lone core's number would only repeat the title's.
        const bool startingUsage =
            IsFlagOn(settings_.ShowUsage) && !IsChoiceOn(settings_.ProcessorMode) && coreCount_ > 1;
        for (int i = 0; i < coreCount_; ++i)
            desktop_.GaugesOnScreen().BuildGauge(i, IsFlagOn(settings_.ShowScale), FaceLabel(i), startingUsage);
    }
    // Views placed outside the window (all but the first in Processor Usage) are never seen.
    for (int i = 0; i < coreCount_; ++i)
        desktop_.GaugesOnScreen().PlaceGauge(i, GaugeCellRect(layout_, i), layout_.ViewScale);
    // At start-up the timer stays off until the window is on show.
    if (!create) {
        desktop_.StartFrameTimer(frameInterval_);
    }
}

void Gadget::ScaleChanged(const std::optional<PixelRect>& suggested)
{
    if (ending_) return;
    if (suggested) desktop_.MoveWindow(suggested->Left, suggested->Top);
    if (!gaugesBuilt_) return;
    WakeUp();
    LayoutWindow(MonitorHolding(desktop_.Monitors(), desktop_.WindowRect()));
    // The pictures are drawn for a scale, so the gauges are made anew; each needle and usage
    // number comes back at the next frame that draws it, as after fresh faces.
    desktop_.GaugesOnScreen().CreateGauges(coreCount_);
    for (int i = 0; i < coreCount_; ++i)
        desktop_.GaugesOnScreen().BuildGauge(i, IsFlagOn(settings_.ShowScale), FaceLabel(i), false);
    tick_.ForgetDrawnBands();
    BuildGaugeViews(false);
    KeepWindowOnDesktop();
}

void Gadget::AtFrameZero(WaitingStep step)
{
    // Where the cycle stands decides when the step runs: a sleeping timer first catches up.
    WakeUp();
    if (waiting_.empty() && tick_.FrameIndex() == 0) {
        RunStep(step);
        return;
    }
    waiting_.push_back(step);
}

void Gadget::RunWaitingSteps()
{
    // A step restarts the timer, so the tick that brought us here cannot come back in between.
    for (std::size_t i = 0; i < waiting_.size(); ++i) RunStep(waiting_[i]);
    waiting_.clear();
    // A new rate has only now come into force.
    SaveIfChanged();
}

void Gadget::RunStep(const WaitingStep& step)
{
    if (ending_) return;
    desktop_.StopFrameTimer();
    asleep_ = false;
    switch (step.StepKind) {
    case WaitingStep::Kind::RedrawFaces:
        for (int i = 0; i < coreCount_; ++i)
            desktop_.GaugesOnScreen().RedrawGaugeFace(i, IsFlagOn(settings_.ShowScale), FaceLabel(i));
        break;
    case WaitingStep::Kind::ResetMotion: tick_.ResetNeedleMotion(); break;
    case WaitingStep::Kind::SetFrameRate:
        tick_.StartNewCycle();
        settings_.FramesPerSecond = step.FramesPerSecond;
        frameInterval_ = NextFrameInterval(step.FramesPerSecond, frameInterval_);
        break;
    }
    // Without gauges there is nothing to move: the rate is kept for the next start, but the timer
    // stays off rather than wake the program for nothing.
    if (gaugesBuilt_) desktop_.StartFrameTimer(frameInterval_);
}

void Gadget::SetFrameRate(int framesPerSecond)
{
    AtFrameZero({WaitingStep::Kind::SetFrameRate, static_cast<std::uint8_t>(framesPerSecond)});
}

void Gadget::FrameTimerFired()
{
    // Without gauges (an unsupported machine, a failed first sample) there is nothing to move.
    if (!gaugesBuilt_ || ending_) return;
    // Woken for the sampling frame: the frames slept through run first, unseen.
    const bool woken = asleep_;
    if (woken) {
        asleep_ = false;
        CatchUp(tick_.CycleLength() - sleptFrom_);
    }
    // Nothing is composed or handed to a window nobody can see.
    const bool seen = visible_;
    if (seen) desktop_.GaugesOnScreen().BeginFrame();
    try {
        tick_.RunFrame();
        if (seen) ShowHeldBack();
    } catch (const std::exception& error) {
        desktop_.ShowErrorReport(error.what());
    }
    if (seen) desktop_.GaugesOnScreen().EndFrame();
    if (!waiting_.empty() && tick_.FrameIndex() == 0 && !tick_.TickBusy()) {
        RunWaitingSteps();
        return;
    }
    SleepIfStill();
    if (woken && !asleep_ && !ending_) desktop_.StartFrameTimer(frameInterval_);
}

// --- what the frame tick asks for

int Gadget::SampleCounters()
{
    if (!counterSource_) throw SampleError("The processor counters are not available");
    return ::SampleCounters(*counterSource_, counters_);
}

Percentage Gadget::CoreUsagePercent(int core) { return ::CoreUsagePercent(counters_[static_cast<std::size_t>(core)]); }

void Gadget::ShowTitle(long long percent)
{
    figure_ = static_cast<int>(percent);
    ShowFigureIfSeen();
}

void Gadget::ShowFigureIfSeen()
{
    // Once a second, and mostly as it was: an unchanged figure, or one nobody sees, costs nothing.
    if (!panelSeen_ || figure_ < 0 || figure_ == figureShown_) return;
    figureShown_ = figure_;
    desktop_.ShowUsageFigure(figure_);
}

void Gadget::ReportSampleError(const std::string& text) { desktop_.ShowErrorReport(text); }
