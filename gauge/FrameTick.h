#pragma once
// The frame tick: once per sampling cycle it takes fresh counters and spreads each needle's
// move over the cycle's frames; on every tick it turns the needles one step. It keeps all the
// motion state in fixed tables and tells its host (the main window) what to draw.
#include <array>
#include <cstdint>
#include <string>

#include "gauge/Rounding.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"

inline constexpr int MaxFrames = 20;                    // the highest frame rate
inline constexpr Percentage UnsetDrawnValue = -100.0L;  // no needle can show it: first update draws
inline constexpr std::uint8_t UnsetDrawnBand = 99;      // no band has it: first update loads pictures

using StepTable = std::array<Percentage, MaxFrames>;

class FrameTickHost {
public:
    virtual ~FrameTickHost() = default;
    // Takes one sample of the raw counters. May throw std::exception.
    virtual int SampleCounters() = 0;
    // Busy percentage of a core between its two latest samples, 0 … 100.
    virtual Percentage CoreUsagePercent(int core) = 0;
    // One repaint of the core's view: needle turned to angle (degrees, counter-clockwise
    // positive); when bandChanged, needle and hub first take the pictures of band (1 gray,
    // 2 orange, 3 red).
    virtual void ShowNeedle(int core, float angle, int band, bool bandChanged) = 0;
    // One update bracket on the core's face: erase puts the plate over the usage number; draw
    // writes value's number with the plate under it. The view repaints once either way.
    virtual void ShowUsageReadout(int core, bool erase, bool draw, Percentage value) = 0;
    // The title panel's number.
    virtual void ShowTitle(long long percent) = 0;
    // A failed sample, told once until a sample succeeds again.
    virtual void ReportSampleError(const std::string& text) = 0;
};

class FrameTick {
public:
    // Starts with every table at its first value; CoreCount is set once the baseline sample
    // has counted the processors.
    FrameTick(const GaugeSettings& settings, FrameTickHost& host);

    // Throws std::out_of_range outside 1 … MaxCores.
    void SetCoreCount(int coreCount);
    int CoreCount() const { return coreCount_; }

    // One frame: the frame timer calls it FramesPerSecond times a second.
    void RunFrame();
    // Frames in a sampling cycle.
    int CycleLength() const;
    // Whether the frames left before the next sampling frame would turn no needle and change no
    // band: a timer may then sleep through them. Numbers change only at sampling frames.
    bool StillUntilSample() const;

    void UpdateNeedle(int core, Percentage x);
    int UsageBand(long long percent) const;
    void DrawUsageReadout(int core, Percentage x);

    // The state part of a display-mode switch: the next tick samples and every needle on show
    // starts again from 0.
    void ResetNeedleMotion();
    // After a frame-rate change: the next tick samples.
    void StartNewCycle();
    // After a needle-colour change: every needle takes its band's pictures at the next frame.
    void ForgetDrawnBands();

    // Read by the waits, which watch them change while ticks run inside their passes.
    const std::uint8_t& FrameIndex() const { return frameIndex_; }
    const bool& TickBusy() const { return tickBusy_; }

    const StepTable& Steps(int core) const { return steps_[core]; }
    const StepTable& ProcessorSteps() const { return processorSteps_; }
    Percentage DrawnValue(int core) const { return drawnValue_[core]; }
    std::uint8_t DrawnBand(int core) const { return drawnBand_[core]; }
    Percentage UsageSum() const { return usageSum_; }

private:
    bool PathStill(const StepTable& steps, int core, int frames) const;
    void Spread(StepTable& steps, Percentage target, int frames);
    void AdvanceFrame(int frames);
    void FailSample(const char* text, int frames);
    void DrawFrame(int frames);

    const GaugeSettings& settings_;
    FrameTickHost& host_;
    int coreCount_ = 0;

    std::array<StepTable, MaxCores> steps_{};
    std::array<Percentage, MaxCores> drawnValue_{};
    std::array<std::uint8_t, MaxCores> drawnBand_{};
    StepTable processorSteps_{};
    Percentage usageSum_ = 0.0L;
    std::uint8_t frameIndex_ = 0;
    bool tickBusy_ = false;

    // The cycle whose sample failed: its remaining ticks leave the display as it stands.
    bool cycleFailed_ = false;
    // Keeps a lasting failure from being reported at every cycle.
    bool failureReported_ = false;
};
