#pragma once
// Per-core raw counter readings and the busy percentage derived from two of them.
#include <array>
#include <optional>
#include <stdexcept>

inline constexpr int MaxCores = 64;

// Usage percentages (0 ... 100) and raw counter readings are kept in x87 extended precision
// (80-bit on x86-64): the difference of two large counters must not lose the few ticks between them.
using Percentage = long double;
using CounterValue = long double;

struct CoreReadings {
    CounterValue IdleTime = 0.0L;   // accumulated idle time, 100-ns units
    CounterValue TimeStamp = 0.0L;  // time of that reading, 100-ns units
    CounterValue PrevIdleTime = 0.0L;
    CounterValue PrevTimeStamp = 0.0L;
};

using CounterTable = std::array<CoreReadings, MaxCores>;

// One processor's readings as the system delivered them. An empty value is a counter the
// system did not give for this row; it must leave the stored reading alone.
struct CounterRow {
    std::optional<double> IdleTime;   // idle time, 100-ns units
    std::optional<double> TimeStamp;  // time of the reading, 100-ns units
};

// A sample that could not be taken; what() is the system's own explanation.
class SampleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the rows of one sample come from. The same processor must come at the same row
// position in every sample.
class CounterRowSource {
public:
    virtual ~CounterRowSource() = default;
    // Begins a new sample. Throws SampleError when the system cannot be asked.
    virtual void StartSample() = 0;
    // The next row of the current sample; false once the rows are exhausted or the system
    // stopped answering part-way (the rows delivered so far still count).
    virtual bool NextRow(CounterRow& row) = 0;
};

// Takes one sample into the table and returns the number of rows the source delivered,
// including rows past the table's end, which are counted but not stored.
// A SampleError from the source passes through; rows stored before it stay stored.
int SampleCounters(CounterRowSource& source, CounterTable& table);

// The share of the interval between the previous and the latest reading that the core
// was not idle, in percent, 0 ... 100.
Percentage CoreUsagePercent(const CoreReadings& counters);
