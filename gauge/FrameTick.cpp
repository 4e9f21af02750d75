#include "gauge/FrameTick.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "resources/DialGeometry.h"

FrameTick::FrameTick(const GaugeSettings& settings, FrameTickHost& host) : settings_(settings), host_(host)
{
    for (auto& table : steps_) table.fill(0.0L);
    processorSteps_.fill(0.0L);
    drawnValue_.fill(UnsetDrawnValue);
    drawnBand_.fill(UnsetDrawnBand);
}

void FrameTick::SetCoreCount(int coreCount)
{
    if (coreCount < 1 || coreCount > MaxCores)
        throw std::out_of_range(
            "core count " + std::to_string(coreCount) + " is outside 1 to " + std::to_string(MaxCores));
    coreCount_ = coreCount;
}

int FrameTick::CycleLength() const
{
    // The settings file admits only the six rates; this keeps a stray value from indexing past
    // the step tables or dividing by zero.
    return std::clamp<int>(settings_.FramesPerSecond, 1, MaxFrames);
}

void FrameTick::Spread(StepTable& steps, Percentage target, int frames)
{
    // steps[0] still holds the previous sample while the path is laid out.
    const Percentage step = (target - steps[0]) / frames;
    for (int k = 1; k < frames; ++k) steps[k] = steps[0] + k * step;
    steps[0] = target;
}

void FrameTick::AdvanceFrame(int frames)
{
    if (frames > 1) frameIndex_ = static_cast<std::uint8_t>((frameIndex_ + 1) % frames);
}

void FrameTick::FailSample(const char* text, int frames)
{
    cycleFailed_ = true;
    AdvanceFrame(frames);
    tickBusy_ = false;
    if (failureReported_) return;
    // Marked before reporting: a report that runs events may let further ticks fail inside it.
    failureReported_ = true;
    host_.ReportSampleError(text);
}

void FrameTick::RunFrame()
{
    if (tickBusy_ || coreCount_ == 0) return;
    tickBusy_ = true;
    const int frames = CycleLength();
    try {
        DrawFrame(frames);
    } catch (...) {
        // A drawing that failed part-way still ends its frame: left busy, every later tick
        // would return at once and the gauges would stand still for the rest of the run.
        if (tickBusy_) {
            AdvanceFrame(frames);
            tickBusy_ = false;
        }
        throw;
    }
}

void FrameTick::DrawFrame(int frames)
{
    const bool processorMode = IsChoiceOn(settings_.ProcessorMode);

    if (frameIndex_ == 0) {
        try {
            host_.SampleCounters();
        } catch (const std::exception& e) {
            FailSample(e.what(), frames);
            return;
        }
        cycleFailed_ = false;
        failureReported_ = false;
        usageSum_ = 0.0L;
    } else if (cycleFailed_) {
        AdvanceFrame(frames);
        tickBusy_ = false;
        return;
    }

    for (int i = 0; i < coreCount_; ++i) {
        // Turned before the table is refilled, so the needle runs one cycle behind the sample.
        if (!processorMode) UpdateNeedle(i, steps_[i][frameIndex_]);
        if (frameIndex_ == 0) {
            const Percentage u = host_.CoreUsagePercent(i);
            Spread(steps_[i], u, frames);
            usageSum_ += u;
            DrawUsageReadout(i, steps_[i][0]);
        }
    }

    if (processorMode) {
        UpdateNeedle(0, processorSteps_[frameIndex_]);
        if (frameIndex_ == 0) Spread(processorSteps_, usageSum_ / coreCount_, frames);
    }

    if (frameIndex_ == 0) host_.ShowTitle(RoundHalfEven(usageSum_ / coreCount_));

    AdvanceFrame(frames);
    tickBusy_ = false;
}

bool FrameTick::PathStill(const StepTable& steps, int core, int frames) const
{
    for (int k = frameIndex_; k < frames; ++k) {
        // The same test UpdateNeedle makes before it draws.
        if (steps[k] != drawnValue_[core] || UsageBand(RoundHalfEven(steps[k])) != drawnBand_[core]) return false;
    }
    return true;
}

bool FrameTick::StillUntilSample() const
{
    // The next frame samples: there is nothing to sleep through.
    if (frameIndex_ == 0 || coreCount_ == 0) return false;
    // A failed cycle's remaining frames leave the display as it stands.
    if (cycleFailed_) return true;
    const int frames = CycleLength();
    if (IsChoiceOn(settings_.ProcessorMode)) return PathStill(processorSteps_, 0, frames);
    for (int i = 0; i < coreCount_; ++i)
        if (!PathStill(steps_[i], i, frames)) return false;
    return true;
}

int FrameTick::UsageBand(long long percent) const
{
    if (IsChoiceOn(settings_.GrayHand)) return 1;
    if (percent < 50) return 1;
    if (percent <= 74) return 2;
    if (percent <= 100) return 3;
    return 0;
}

void FrameTick::UpdateNeedle(int core, Percentage x)
{
    const int band = UsageBand(RoundHalfEven(x));
    if (x == drawnValue_[core] && band == drawnBand_[core]) return;
    drawnValue_[core] = x;
    const bool bandChanged = band != drawnBand_[core];
    if (bandChanged) drawnBand_[core] = static_cast<std::uint8_t>(band);
    const float angle = static_cast<float>(static_cast<long double>(NeedleRestDegrees) - 1.2L * x);
    host_.ShowNeedle(core, angle, band, bandChanged);
}

void FrameTick::DrawUsageReadout(int core, Percentage x)
{
    const bool sampling = frameIndex_ == 0;
    const bool showUsage = IsFlagOn(settings_.ShowUsage);
    const bool processorMode = IsChoiceOn(settings_.ProcessorMode);
    const bool erase = sampling && (!showUsage || processorMode);
    // A lone core's number would only repeat the title's.
    const bool draw = sampling && showUsage && !processorMode && coreCount_ > 1;
    host_.ShowUsageReadout(core, erase, draw, x);
}

void FrameTick::ResetNeedleMotion()
{
    frameIndex_ = 0;
    for (auto& table : steps_) table.fill(0.0L);
    processorSteps_.fill(0.0L);
}

void FrameTick::StartNewCycle() { frameIndex_ = 0; }

void FrameTick::ForgetDrawnBands() { drawnBand_.fill(UnsetDrawnBand); }
