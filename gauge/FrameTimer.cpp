#include "gauge/FrameTimer.h"

std::optional<int> FrameIntervalFor(int framesPerSecond) {
    switch (framesPerSecond) {
        case 1: return 1000;
        case 2: return 500;
        case 5: return 200;
        case 10: return 100;
        case 15: return 66;
        case 20: return 50;
        default: return std::nullopt;
    }
}

int NextFrameInterval(int framesPerSecond, int currentInterval) {
    return FrameIntervalFor(framesPerSecond).value_or(currentInterval);
}

int WaitForTickIdle(const bool& tickBusy, const WaitPass& pass) {
    int passes = 0;
    do {
        pass();
        ++passes;
    } while (tickBusy && passes < WaitPassLimit);
    return passes;
}

int WaitForFrameZero(const std::uint8_t& frameIndex, const bool& tickBusy, const WaitPass& pass) {
    int passes = 0;
    for (;;) {
        pass();
        ++passes;
        if (frameIndex == 0 && (!tickBusy || passes == WaitPassLimit)) break;
        if (passes >= FrameZeroPassCeiling) break;
    }
    return passes;
}
