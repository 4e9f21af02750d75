#pragma once
// Turns the text of the kernel's processor statistics into counter rows, one per logical
// processor, keyed by processor number so that a processor keeps its row position.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "sampling/CoreCounters.h"

class ProcStatParser {
public:
    // ticksPerSecond: the unit of the file's time fields (clock ticks); must be positive.
    explicit ProcStatParser(long ticksPerSecond);

    // Reads one sample. The processor numbers met in the first text fix the row order
    // (ascending number); later texts give a row for each of those numbers in that order,
    // with both counters empty for a number that is absent, and numbers met for the first
    // time are appended after them (ascending) and keep their place from then on.
    void Parse(std::string_view text);

    // Rows of the latest Parse, by row position.
    std::span<const CounterRow> Rows() const noexcept { return rows_; }
    // The processor number behind each row position.
    std::span<const int> ProcessorNumbers() const noexcept { return numbers_; }

private:
    struct NewProcessor {
        int Number;
        CounterRow Row;
    };

    CounterRow ReadCounters(std::string_view fields) const;
    void Place(int number, const CounterRow& row);

    long ticksPerSecond_;
    long double unitsPerTick_ = 0;  // 0 when the tick rate does not divide a second evenly
    std::vector<int> numbers_;
    std::vector<CounterRow> rows_;
    std::vector<unsigned char> filled_;  // row position already given a line in this sample
    std::vector<NewProcessor> newcomers_;
    std::size_t hint_ = 0;  // where the next line is expected to land
};
