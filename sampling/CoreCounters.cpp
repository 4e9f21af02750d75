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
            core.PrevIdleTime = core.IdleTime;
            core.PrevTimeStamp = core.TimeStamp;
            if (row.IdleTime) core.IdleTime = static_cast<CounterValue>(*row.IdleTime);
            if (row.TimeStamp) core.TimeStamp = static_cast<CounterValue>(*row.TimeStamp);
        }
        // Rows past the table are still counted: start-up refuses such a machine by this count.
        ++position;
        row = CounterRow{};
    }
    return position;
}

Percentage CoreUsagePercent(const CoreReadings& counters)
{
    if (counters.TimeStamp == counters.PrevTimeStamp) return 0.0L;
    Percentage usage =
        (1.0L - (counters.IdleTime - counters.PrevIdleTime) / (counters.TimeStamp - counters.PrevTimeStamp)) * 100.0L;
    // Written as "not >= 0" so that a NaN lands on 0 as well.
    if (!(usage >= 0.0L)) usage = 0.0L;
    if (usage > 100.0L) usage = 100.0L;
    return usage;
}
