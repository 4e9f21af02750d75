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
    std::array<Percentage, MaxCores> usage{};
    int samples = 0;
    int failuresLeft = 0;
    std::string failureText = "sampler down";
    std::vector<NeedleCall> needles;
    std::vector<ReadoutCall> readouts;
    std::vector<long long> titles;
    std::vector<std::string> errors;

    int SampleCounters() override {
        ++samples;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error(failureText);
        }
        return 0;
    }
    Percentage CoreUsagePercent(int core) override { return usage[core]; }
    void ShowNeedle(int core, float angle, int band, bool bandChanged) override {
        needles.push_back({core, angle, band, bandChanged});
    }
    void ShowUsageReadout(int core, bool erase, bool draw, Percentage value) override {
        readouts.push_back({core, erase, draw, value});
    }
    void ShowTitle(long long percent) override { titles.push_back(percent); }
    void ReportSampleError(const std::string& text) override { errors.push_back(text); }

    void Clear() {
        needles.clear();
        readouts.clear();
        titles.clear();
    }
    std::vector<NeedleCall> NeedlesOf(int core) const {
        std::vector<NeedleCall> out;
        for (const auto& n : needles)
            if (n.Core == core) out.push_back(n);
        return out;
    }
};

class FrameTickTest : public testing::Test {
protected:
    GaugeSettings settings;
    FakeHost host;
    FrameTick tick{settings, host};

    void Start(int cores, int fps) {
        settings.FramesPerSecond = static_cast<std::uint8_t>(fps);
        tick.SetCoreCount(cores);
    }
    void Ticks(int n) {
        for (int k = 0; k < n; ++k) tick.RunFrame();
    }
    // Brings core 0 to a settled value: after two cycles the needle rests at it.
    void Settle(Percentage value, int fps) {
        host.usage[0] = value;
        Ticks(2 * fps);
    }
};
