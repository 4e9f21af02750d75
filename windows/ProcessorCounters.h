#pragma once
// The processors' counters as Windows keeps them: for every logical processor its idle, kernel
// and user time in 100-ns units (kernel time holds the idle time). The gadget's idle-time
// counter is the idle time, and its time stamp the kernel and user time together, so that the
// busy share of an interval is 1 - idle / total, as the sampler works it out.
#include <cstdint>
#include <memory>
#include <vector>

#include "sampling/CoreCounters.h"

struct ProcessorTimes {
    std::int64_t Idle = 0;
    std::int64_t Kernel = 0;
    std::int64_t User = 0;
};

// What the counters are read from; the system's own in the program, a script in tests.
class ProcessorTimesQuery {
public:
    virtual ~ProcessorTimesQuery() = default;
    // Processor groups of the machine: one up to 64 logical processors, more beyond.
    virtual int GroupCount() = 0;
    // Appends the processors of one group in processor order. Returns 0, or the Windows error
    // code of what went wrong (the processors appended so far are then not used).
    virtual unsigned long Query(int group, std::vector<ProcessorTimes>& out) = 0;
};

// One row per logical processor, all groups in group order, read afresh at each sample.
class ProcessorCounterSource final : public CounterRowSource {
public:
    // connectError: the Windows error code of a failed connection, 0 for none. With one, query
    // may be null and every sample fails with the system's text for that error.
    ProcessorCounterSource(std::unique_ptr<ProcessorTimesQuery> query, unsigned long connectError);

    void StartSample() override;
    bool NextRow(CounterRow& row) override;

private:
    std::unique_ptr<ProcessorTimesQuery> query_;
    unsigned long connectError_;
    std::vector<ProcessorTimes> rows_;
    std::size_t next_ = 0;
};

// The sampler's connection: ntdll's processor performance query, resolved once. Never throws;
// an entry point that cannot be found shows up as a SampleError at every sample.
std::unique_ptr<CounterRowSource> ConnectProcessorCounters();
