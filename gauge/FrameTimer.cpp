/*
 * Turns an offered frame rate into whole timer milliseconds, rounded down, and keeps the current
 * interval for a rate not in FrameRateValues.
 */
#include "gauge/FrameTimer.h"

#include <algorithm>

#include "settings/SettingsCodec.h"

std::optional<int> FrameIntervalFor(int framesPerSecond)
{
    if (std::find(FrameRateValues.begin(), FrameRateValues.end(), framesPerSecond) == FrameRateValues.end())
        return std::nullopt;
    return 1000 / framesPerSecond;
}

int NextFrameInterval(int framesPerSecond, int currentInterval)
{
    return FrameIntervalFor(framesPerSecond).value_or(currentInterval);
}
