#pragma once
// Per-core raw counter readings and the busy percentage derived from two of them.
#include <array>

inline constexpr int MaxCores = 64;

// Usage values and raw readings are kept in x87 extended precision (80-bit on x86-64).
using Extended = long double;

struct TCoreCounters {
    Extended ProcessorTime = 0.0L;      // accumulated idle time, 100-ns units
    Extended TimeStamp = 0.0L;          // time of that reading, 100-ns units
    Extended PrevProcessorTime = 0.0L;
    Extended PrevTimeStamp = 0.0L;
};

using CounterTable = std::array<TCoreCounters, MaxCores>;
