// The frame timer's sleep, and the drawing held back while nobody can see the gauges.
//
// A frame that turns no needle draws nothing, and numbers change only when the counters are
// sampled, so when the needles' paths for the rest of the cycle are flat the timer waits for the
// next sampling frame in one go. While the window cannot be seen every frame before the next
// sample is unseen as well, so the timer sleeps through them whatever the needles do. The frames
// slept through still run, without drawing, when the timer wakes: the motion state, the cycle's
// place and the steps that wait for its end stay exactly what ticking would have made them.
#include <algorithm>
#include <exception>

#include "behaviour/Gadget.h"

void Gadget::SleepIfStill()
{
    if (!gaugesBuilt_ || ending_ || asleep_ || !waiting_.empty() || tick_.TickBusy()) return;
    const int next = tick_.FrameIndex();
    if (next == 0) return;
    if (visible_ && !tick_.StillUntilSample()) return;
    // Frames next … last, then the sampling frame one interval after the last.
    const int delay = (tick_.CycleLength() - next + 1) * frameInterval_;
    asleep_ = true;
    sleptAt_ = ports_.ClockMs();
    sleptFrom_ = next;
    desktop_.StartFrameTimer(delay);
}

int Gadget::FramesSlept() const
{
    if (!asleep_ || frameInterval_ <= 0) return 0;
    const long long elapsed = std::max(0LL, ports_.ClockMs() - sleptAt_);
    // The sampling frame itself is the waking timer's to run.
    return static_cast<int>(std::min<long long>(elapsed / frameInterval_, tick_.CycleLength() - sleptFrom_));
}

int Gadget::CycleFrameNow() const
{
    if (!asleep_) return tick_.FrameIndex();
    return (sleptFrom_ + FramesSlept()) % tick_.CycleLength();
}

void Gadget::CatchUp(int frames)
{
    catchingUp_ = true;
    try {
        for (int i = 0; i < frames && !tick_.TickBusy(); ++i) tick_.RunFrame();
    } catch (const std::exception& error) {
        catchingUp_ = false;
        desktop_.ShowErrorReport(error.what());
        return;
    }
    catchingUp_ = false;
}

void Gadget::WakeUp()
{
    if (!asleep_) return;
    const int frames = FramesSlept();
    asleep_ = false;
    CatchUp(frames);
    desktop_.StartFrameTimer(frameInterval_);
}

void Gadget::SightChanged(const WindowSight& sight)
{
    const bool panelBack = PanelSeen(sight) && !panelSeen_;
    panelSeen_ = PanelSeen(sight);
    const bool gaugesBack = GaugesSeen(sight) && !visible_;
    visible_ = GaugesSeen(sight);
    // Going out of sight changes nothing now: the next frame draws nothing and the timer sleeps.
    if (!gaugesBuilt_ || ending_) return;
    if (!gaugesBack) {
        if (panelBack) ShowFigureIfSeen();
        return;
    }
    WakeUp();
    desktop_.GaugesOnScreen().BeginFrame();
    try {
        ShowHeldBack();
        ShowFigureIfSeen();
    } catch (const std::exception& error) {
        desktop_.ShowErrorReport(error.what());
    }
    desktop_.GaugesOnScreen().EndFrame();
    SleepIfStill();
}

void Gadget::ShowHeldBack()
{
    for (int i = 0; i < static_cast<int>(heldBack_.size()); ++i) {
        HeldBack& held = heldBack_[static_cast<std::size_t>(i)];
        if (held.Needle) {
            held.Needle = false;
            const bool bandChanged = held.BandChanged;
            held.BandChanged = false;
            desktop_.GaugesOnScreen().ShowNeedle(i, held.Angle, held.Band, bandChanged);
        }
        if (held.Readout) {
            held.Readout = false;
            desktop_.GaugesOnScreen().ShowUsageReadout(i, held.Erase, held.Draw, held.Value);
        }
    }
}

// --- what the frame tick asks for: drawn at once when it can be seen

void Gadget::ShowNeedle(int core, float angle, int band, bool bandChanged)
{
    HeldBack* held = core < static_cast<int>(heldBack_.size()) ? &heldBack_[static_cast<std::size_t>(core)] : nullptr;
    if (visible_ && !catchingUp_) {
        if (held) {
            // A band's pictures taken while unseen are still owed.
            bandChanged = bandChanged || held->BandChanged;
            held->Needle = false;
            held->BandChanged = false;
        }
        desktop_.GaugesOnScreen().ShowNeedle(core, angle, band, bandChanged);
        return;
    }
    if (!held) return;
    held->Needle = true;
    held->Angle = angle;
    held->Band = band;
    held->BandChanged = held->BandChanged || bandChanged;
}

void Gadget::ShowUsageReadout(int core, bool erase, bool draw, Percentage value)
{
    HeldBack* held = core < static_cast<int>(heldBack_.size()) ? &heldBack_[static_cast<std::size_t>(core)] : nullptr;
    if (visible_ && !catchingUp_) {
        if (held) held->Readout = false;
        desktop_.GaugesOnScreen().ShowUsageReadout(core, erase, draw, value);
        return;
    }
    // A bracket that neither erases nor draws leaves the face as it was.
    if (!held || !(erase || draw)) return;
    held->Readout = true;
    held->Erase = erase;
    held->Draw = draw;
    held->Value = value;
}
