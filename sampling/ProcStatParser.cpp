#include "sampling/ProcStatParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Time fields of a cpu line in the kernel's order; guest and guest_nice follow but are
// already counted inside user and nice.
enum Field { User, Nice, System, Idle, IoWait, Irq, SoftIrq, Steal, FieldCount };

// Room reserved up front so that ordinary machines never allocate while sampling.
constexpr std::size_t ReservedProcessors = 256;

constexpr long UnitsPerSecond = 10'000'000;  // 100-ns units

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads the next field from pos on as a tick count, in one pass over its characters since
// this runs for every field of every processor each second. Empty when the field is
// missing, holds anything but decimal digits, or does not fit a 64-bit counter.
std::optional<std::uint64_t> NextTicks(std::string_view fields, std::size_t& pos)
{
    const std::size_t size = fields.size();
    while (pos < size && IsSeparator(fields[pos])) ++pos;
    if (pos == size) return std::nullopt;
    constexpr std::uint64_t Limit = std::numeric_limits<std::uint64_t>::max() / 10;
    constexpr unsigned LastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
    std::uint64_t value = 0;
    bool valid = true;
    for (; pos < size && !IsSeparator(fields[pos]); ++pos) {
        const unsigned digit = static_cast<unsigned char>(fields[pos]) - unsigned{'0'};
        if (digit > 9 || value > Limit || (value == Limit && digit > LastDigit))
            valid = false;
        else
            value = value * 10 + digit;
    }
    return valid ? std::optional<std::uint64_t>(value) : std::nullopt;
}

}  // namespace

ProcStatParser::ProcStatParser(long ticksPerSecond) : ticksPerSecond_(ticksPerSecond)
{
    if (ticksPerSecond <= 0) throw std::invalid_argument("clock tick rate must be positive");
    if (UnitsPerSecond % ticksPerSecond == 0) unitsPerTick_ = static_cast<long double>(UnitsPerSecond / ticksPerSecond);
    numbers_.reserve(ReservedProcessors);
    rows_.reserve(ReservedProcessors);
    filled_.reserve(ReservedProcessors);
    newcomers_.reserve(ReservedProcessors);
}

CounterRow ProcStatParser::ReadCounters(std::string_view fields) const
{
    std::optional<std::uint64_t> ticks[FieldCount];
    std::size_t pos = 0;
    for (auto& field : ticks) field = NextTicks(fields, pos);

    const auto toUnits = [this](long double ticks) {
        // A whole factor (every usual tick rate) keeps the product exact without a division;
        // any other rate multiplies before dividing to stay as close as it can.
        const long double units =
            unitsPerTick_ != 0 ? ticks * unitsPerTick_ : ticks * 1.0e7L / static_cast<long double>(ticksPerSecond_);
        return static_cast<double>(units);
    };

    CounterRow row;
    if (ticks[Idle] && ticks[IoWait])
        row.IdleTime = toUnits(static_cast<long double>(*ticks[Idle]) + static_cast<long double>(*ticks[IoWait]));
    if (std::all_of(std::begin(ticks), std::end(ticks), [](const auto& t) { return t.has_value(); })) {
        long double sum = 0.0L;
        for (const auto& t : ticks) sum += static_cast<long double>(*t);
        row.TimeStamp = toUnits(sum);
    }
    return row;
}

void ProcStatParser::Place(int number, const CounterRow& row)
{
    std::size_t position = hint_;
    if (position >= numbers_.size() || numbers_[position] != number) {
        auto known = std::find(numbers_.begin(), numbers_.end(), number);
        if (known == numbers_.end()) {
            auto isThis = [number](const NewProcessor& p) { return p.Number == number; };
            if (std::none_of(newcomers_.begin(), newcomers_.end(), isThis)) newcomers_.push_back({number, row});
            return;
        }
        position = static_cast<std::size_t>(known - numbers_.begin());
    }
    // A number listed twice keeps its first line, like a newcomer does.
    if (!filled_[position]) {
        rows_[position] = row;
        filled_[position] = 1;
    }
    hint_ = position + 1;
}

void ProcStatParser::Parse(std::string_view text)
{
    std::fill(rows_.begin(), rows_.end(), CounterRow{});
    std::fill(filled_.begin(), filled_.end(), 0);
    newcomers_.clear();
    hint_ = 0;

    constexpr std::string_view prefix = "cpu";
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        if (!line.starts_with(prefix)) continue;
        std::size_t labelEnd = prefix.size();
        while (labelEnd < line.size() && !IsSeparator(line[labelEnd])) ++labelEnd;
        // The bare "cpu" line is the whole machine's sum and is not a processor.
        const std::string_view digits = line.substr(prefix.size(), labelEnd - prefix.size());
        int number = 0;
        auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Plain decimal digits only: a sign ("cpu-0", "cpu+1") is not a processor number.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9' || error != std::errc() ||
            stop != digits.data() + digits.size())
            continue;
        Place(number, ReadCounters(line.substr(labelEnd)));
    }

    std::sort(newcomers_.begin(), newcomers_.end(),
        [](const NewProcessor& a, const NewProcessor& b) { return a.Number < b.Number; });
    for (const NewProcessor& p : newcomers_) {
        numbers_.push_back(p.Number);
        rows_.push_back(p.Row);
        filled_.push_back(1);
    }
}
