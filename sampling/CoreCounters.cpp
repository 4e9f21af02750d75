#include "sampling/CoreCounters.h"

int SampleCounters(CounterRowSource& source, CounterTable& table)
{
    source.StartSample();
    int position = 0;
    CounterRow row;
    while (source.NextRow(row)) {
        if (position < MaxCores) {
            CoreReadings& core = table[static_cast<std::size_t>(position)];
            // The shift comes first so that a missing counter leaves latest == previous,
            // which is what the usage figure reads as "nothing happened".
            core.PrevProcessorTime = core.ProcessorTime;
            core.PrevTimeStamp = core.TimeStamp;
            if (row.ProcessorTime)
                core.ProcessorTime = static_cast<Extended>(*row.ProcessorTime);
            if (row.TimeStamp)
                core.TimeStamp = static_cast<Extended>(*row.TimeStamp);
        }
        // Rows past the table are still counted: start-up refuses such a machine by this count.
        ++position;
        row = CounterRow{};
    }
    return position;
}

Extended CoreUsagePercent(const CoreReadings& counters)
{
    if (counters.TimeStamp == counters.PrevTimeStamp)
        return 0.0L;
    Extended usage = (1.0L - (counters.ProcessorTime - counters.PrevProcessorTime)
                                 / (counters.TimeStamp - counters.PrevTimeStamp))
                     * 100.0L;
    // Written as "not >= 0" so that a NaN lands on 0 as well.
    if (!(usage >= 0.0L))
        usage = 0.0L;
    if (usage > 100.0L)
        usage = 100.0L;
    return usage;
}
