#pragma once
// The frame timer's rate. A sampling cycle is FramesPerSecond ticks, so the interval is the whole
// milliseconds of one second's share: 66 at 15 frames, and that cycle lasts 990 ms.
#include <optional>

// Interval in milliseconds for a frame rate; nothing for a rate outside the offered ones.
std::optional<int> FrameIntervalFor(int framesPerSecond);

// The interval to set: the table's, or the current one for a rate outside the table.
int NextFrameInterval(int framesPerSecond, int currentInterval);
