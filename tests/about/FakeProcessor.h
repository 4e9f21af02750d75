#pragma once
// A processor for the About window's tests, its behaviour's and its widgets' alike.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>

#include "about/ProcessorProbe.h"

// A 4-core, 64-bit processor whose time-stamp counter advances by TicksPerRead on every read,
// so one speed measurement yields TicksPerRead / 500000 MHz.
class FakeProcessor : public ProcessorPort {
public:
    std::uint64_t TicksPerRead = 1'200'000'000;  // 2400 MHz
    int CounterReads = 0;
    std::function<void()> OnSleep;

    FakeProcessor()
    {
        const char brand[48] = "  Fake Core 9000 @ 2.40GHz";
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::uint32_t r[4];
            std::memcpy(r, brand + 16 * i, 16);
            leaves_[0x80000002u + i] = {r[0], r[1], r[2], r[3]};
        }
        leaves_[0] = {0x16, 0, 0, 0};
        leaves_[0x80000000u] = {0x80000008u, 0, 0, 0};
        leaves_[0x80000001u] = {0, 0, 0, 1u << 29};
    }

    bool CpuidFlagToggles() override { return true; }
    CpuidResult Cpuid(std::uint32_t leaf) override { return leaves_[leaf]; }
    std::int32_t SystemProcessorCount() override { return 4; }
    std::uint64_t ReadTimeStampCounter() override
    {
        ++CounterReads;
        counter_ += TicksPerRead;
        return counter_;
    }
    void Sleep(std::uint32_t) override
    {
        if (OnSleep) OnSleep();
    }
    std::int64_t GetProcessPriority() override { return 0; }
    std::int64_t GetThreadPriority() override { return 0; }
    void RaiseProcessPriority() override {}
    void RaiseThreadPriority() override {}
    void SetProcessPriority(std::int64_t) override {}
    void SetThreadPriority(std::int64_t) override {}

private:
    std::map<std::uint32_t, CpuidResult> leaves_;
    std::uint64_t counter_ = 0;
};
