#pragma once
// The frame timer's rate and the two bounded waits with which commands line up with the frame
// tick before they stop the timer. A wait is a loop of passes; each pass is the caller's
// 10 ms sleep followed by processing pending events, during which ticks may run and change
// the flags read here.
#include <cstdint>
#include <functional>
#include <optional>

inline constexpr int WaitPassLimit = 100;

// A tick that failed away from the sampling frame leaves FrameIndex above 0 and TickBusy set
// for good; without this bound WaitForFrameZero would never return.
inline constexpr int FrameZeroPassCeiling = 200;

// Interval in milliseconds for a frame rate; nothing for a rate outside the six offered.
// 15 gives the integer part of 1000 / 15.
std::optional<int> FrameIntervalFor(int framesPerSecond);

// The interval to set: the table's, or the current one for a rate outside the table.
int NextFrameInterval(int framesPerSecond, int currentInterval);

using WaitPass = std::function<void()>;

// Returns the number of passes made (at least one).
int WaitForTickIdle(const bool& tickBusy, const WaitPass& pass);

// Ends just before a sampling tick: FrameIndex 0 with no tick running, or with the tick given
// up on after exactly WaitPassLimit passes; in any case after FrameZeroPassCeiling passes.
// Returns the number of passes made (at least one).
int WaitForFrameZero(const std::uint8_t& frameIndex, const bool& tickBusy, const WaitPass& pass);
