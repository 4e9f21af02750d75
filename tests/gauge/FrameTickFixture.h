#pragma once
// A recording host for the frame tick, and a fixture that starts one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gauge/FrameTick.h"

struct NeedleCall {
    int Core;
    float Angle;
    int Band;
    bool BandChanged;
};

struct ReadoutCall {
    int Core;
    bool Erase;
    bool Draw;
    Percentage Value;
};

// Records what the tick asks the window to draw; usage per core is set by the test.
class FakeHost : public FrameTickHost {
public:
    std::array<Percentage, MaxCores> Usage{};
    int Samples = 0;
    int FailuresLeft = 0;
    std::string FailureText = "sampler down";
    std::vector<NeedleCall> Needles;
    std::vector<ReadoutCall> Readouts;
    std::vector<long long> Titles;
    std::vector<std::string> Errors;

    int SampleCounters() override
    {
        ++Samples;
        if (FailuresLeft > 0) {
            --FailuresLeft;
            throw std::runtime_error(FailureText);
        }
        return 0;
    }
    Percentage CoreUsagePercent(int core) override { return Usage[core]; }
    void ShowNeedle(int core, float angle, int band, bool bandChanged) override
    {
        Needles.push_back({core, angle, band, bandChanged});
    }
    void ShowUsageReadout(int core, bool erase, bool draw, Percentage value) override
    {
        Readouts.push_back({core, erase, draw, value});
    }
    void ShowTitle(long long percent) override { Titles.push_back(percent); }
    void ReportSampleError(const std::string& text) override { Errors.push_back(text); }

    void Clear()
    {
        Needles.clear();
        Readouts.clear();
        Titles.clear();
    }
    std::vector<NeedleCall> NeedlesOf(int core) const
    {
        std::vector<NeedleCall> out;
        for (const auto& n : Needles)
            if (n.Core == core) out.push_back(n);
        return out;
    }
};

class FrameTickTest : public testing::Test {
protected:
    GaugeSettings Settings;
    FakeHost Host;
    FrameTick Tick{Settings, Host};

    void Start(int cores, int fps)
    {
        Settings.FramesPerSecond = static_cast<std::uint8_t>(fps);
        Tick.SetCoreCount(cores);
    }
    void Ticks(int n)
    {
        for (int k = 0; k < n; ++k) Tick.RunFrame();
    }
    // Brings core 0 to a settled value: after two cycles the needle rests at it.
    void Settle(Percentage value, int fps)
    {
        Host.Usage[0] = value;
        Ticks(2 * fps);
    }
};
