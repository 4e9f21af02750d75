/*
 * Checks the usage formula and the sampling step with rows made up by the tests. A test fills
 * ScriptedRows, calls SampleCounters, and changes the rows before the next call. What lasts
 * between samples is in the table: a delivered row first moves the entry's latest readings to
 * previous, then stores its own counters. CoreUsagePercent works on one such entry and turns the
 * two differences into a busy share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "sampling/CoreCounters.h"

namespace {

// Hands out a scripted list of rows; can refuse the sample or stop answering part-way.
class ScriptedRows : public CounterRowSource {
public:
    std::vector<CounterRow> Rows;
    std::optional<std::size_t> StopAfter;  // enumeration fails after this many rows
    bool Refuse = false;

    void StartSample() override
    {
        if (Refuse) throw SampleError("Cannot read /proc/stat: Permission denied");
        // Rewinding lets a test replace Rows and sample again; without it the second sample would
        // start past the first one's rows.
        next_ = 0;
    }
    bool NextRow(CounterRow& row) override
    {
        // A failure part-way looks to the caller just like the end of the rows: with four rows and
        // StopAfter at 2, the third call returns false and leaves row untouched.
        if (next_ >= Rows.size() || (StopAfter && next_ >= *StopAfter)) return false;
        row = Rows[next_++];
        return true;
    }

private:
    std::size_t next_ = 0;
};

CounterRow Row(std::optional<double> idle, std::optional<double> stamp) { return {idle, stamp}; }

// The latest readings come first, then the previous ones. Core(130, 1040, 100, 1000) means 30
// units idle out of 40 elapsed.
CoreReadings Core(Percentage idle, Percentage stamp, Percentage prevIdle, Percentage prevStamp)
{
    return {idle, stamp, prevIdle, prevStamp};
}

}  // namespace

// --- CoreUsagePercent --------------------------------------------------------------

struct UsageCase {
    const char* Name;
    CoreReadings Counters;
    Percentage Expected;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.Name; }

class CoreUsagePercentTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CoreUsagePercentTest, GivesBusyShareClamped)
{
    // Exact equality works because the expected shares are whole numbers that the type holds
    // exactly.
    EXPECT_EQ(CoreUsagePercent(GetParam().Counters), GetParam().Expected);
}

// Comparisons with NaN are false, so a clamp built on them alone could let it through; the formula
// has to turn it into 0.
constexpr Percentage NaN = std::numeric_limits<Percentage>::quiet_NaN();
constexpr Percentage Inf = std::numeric_limits<Percentage>::infinity();

// Busy share is 100 minus the idle share of the elapsed time. Idle 50 of 40 would give -25 and is
// clamped to 0; idle -10 of 40 would give 125 and is clamped to 100. With the stamp going back by
// 40 and idle up by 30 the result would be 175, again clamped to 100. Equal stamps leave nothing
// to divide by and read 0.
INSTANTIATE_TEST_SUITE_P(Cases, CoreUsagePercentTest,
    ::testing::Values(UsageCase{"IdleThirtyOfForty", Core(130, 1040, 100, 1000), 25.0L},
        UsageCase{"NeverIdle", Core(100, 1040, 100, 1000), 100.0L},
        UsageCase{"AlwaysIdle", Core(140, 1040, 100, 1000), 0.0L},
        UsageCase{"MoreIdleThanTimeClampsToZero", Core(150, 1040, 100, 1000), 0.0L},
        UsageCase{"IdleGoingBackClampsToHundred", Core(90, 1040, 100, 1000), 100.0L},
        UsageCase{"EqualStampsGiveZero", Core(130, 1000, 100, 1000), 0.0L},
        UsageCase{"EqualStampsAllZeroGiveZero", Core(0, 0, 0, 0), 0.0L},
        UsageCase{"NotANumberGivesZero", Core(NaN, 1040, 100, 1000), 0.0L},
        UsageCase{"InfiniteIdleGivesZero", Core(Inf, 1040, 100, 1000), 0.0L},
        UsageCase{"StampGoingBackwardsClamped", Core(130, 960, 100, 1000), 100.0L}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CoreUsagePercentPrecision, KeepsExtendedPrecisionOnLargeCounters)
{
    // Counters of a long-running machine: differences of a few units on top of 1e17
    // are lost in double but not in the 64-bit mantissa of the extended type.
    const Percentage base = 1.0e17L;
    // Idle grows by 3 of 4 units, so 25 % is busy. Doubles near 1e17 are 16 apart, so both sums
    // would round back to the base, the stamps would be equal and the usage would read 0.
    const CoreReadings c = Core(base + 3, base + 4, base, base);
    EXPECT_EQ(CoreUsagePercent(c), 25.0L);
}

// --- SampleCounters ------------------------------------------------------------------

TEST(SampleCounters, StoresRowsInDeliveredOrderAndCountsThem)
{
    ScriptedRows source;
    source.Rows = {Row(10, 100), Row(20, 200), Row(30, 300), Row(40, 400)};
    CounterTable table{};

    EXPECT_EQ(SampleCounters(source, table), 4);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].IdleTime, 10.0L * (i + 1));
        EXPECT_EQ(table[i].TimeStamp, 100.0L * (i + 1));
        // The baseline sample leaves the previous readings at their start-up 0.0.
        EXPECT_EQ(table[i].PrevIdleTime, 0.0L);
        EXPECT_EQ(table[i].PrevTimeStamp, 0.0L);
    }
    // The entry after the last delivered row must stay at its start value.
    EXPECT_EQ(table[4].TimeStamp, 0.0L);
}

TEST(SampleCounters, SecondSampleShiftsLatestToPreviousAndGivesUsage)
{
    ScriptedRows source;
    source.Rows = {Row(1000, 5000)};
    CounterTable table{};
    SampleCounters(source, table);
    // The same table goes into the second call, since the previous readings come from there. Idle
    // advances by 30 and time by 40, hence 25 % below.
    source.Rows = {Row(1030, 5040)};
    SampleCounters(source, table);

    EXPECT_EQ(table[0].PrevIdleTime, 1000.0L);
    EXPECT_EQ(table[0].PrevTimeStamp, 5000.0L);
    EXPECT_EQ(table[0].IdleTime, 1030.0L);
    EXPECT_EQ(table[0].TimeStamp, 5040.0L);
    EXPECT_EQ(CoreUsagePercent(table[0]), 25.0L);
}

TEST(SampleCounters, NullCountersLeaveLatestEqualToPrevious)
{
    ScriptedRows source;
    source.Rows = {Row(1000, 5000), Row(2000, 6000), Row(3000, 7000)};
    CounterTable table{};
    SampleCounters(source, table);

    // Each row is still delivered, so its entry shifts first; a missing counter then leaves the
    // shifted value standing as the latest one.
    source.Rows = {Row(1010, std::nullopt), Row(std::nullopt, 6040), Row(std::nullopt, std::nullopt)};
    ASSERT_EQ(SampleCounters(source, table), 3);

    // Missing time stamp: no time has passed, so the core reads 0 %.
    EXPECT_EQ(table[0].IdleTime, 1010.0L);
    EXPECT_EQ(table[0].TimeStamp, table[0].PrevTimeStamp);
    EXPECT_EQ(CoreUsagePercent(table[0]), 0.0L);
    // Missing idle time with an advancing stamp: no idle in the interval, so 100 %.
    EXPECT_EQ(table[1].IdleTime, table[1].PrevIdleTime);
    EXPECT_EQ(table[1].TimeStamp, 6040.0L);
    EXPECT_EQ(CoreUsagePercent(table[1]), 100.0L);
    // Both missing: the shift still happened.
    EXPECT_EQ(table[2].PrevIdleTime, 3000.0L);
    EXPECT_EQ(table[2].PrevTimeStamp, 7000.0L);
    EXPECT_EQ(table[2].IdleTime, 3000.0L);
    EXPECT_EQ(table[2].TimeStamp, 7000.0L);
}

TEST(SampleCounters, PositionsWithoutRowKeepBothReadings)
{
    ScriptedRows source;
    source.Rows = {Row(10, 100), Row(20, 200), Row(30, 300), Row(40, 400)};
    CounterTable table{};
    SampleCounters(source, table);
    source.Rows = {Row(50, 500), Row(60, 600), Row(70, 700), Row(80, 800)};
    SampleCounters(source, table);
    // Two samples have run, so previous and latest differ: 40 idle units in 400 make 90 % usage. A
    // shift without a row would make them equal and drop the reading to 0, which the last check of
    // the loop would notice.
    const CoreReadings before = table[3];

    struct Later {
        const char* How;
        std::vector<CounterRow> Rows;
        std::optional<std::size_t> StopAfter;
    };
    // The list copies source.Rows before the loop starts, so the second case still has its four
    // rows after the first case has replaced them.
    for (const Later& later :
        {Later{"fewer rows", {Row(90, 900), Row(95, 950)}, std::nullopt}, Later{"enumeration fails", source.Rows, 2}}) {
        SCOPED_TRACE(later.How);
        // Both cases start from a copy of the same table; otherwise the second would see the
        // shifts made by the first.
        CounterTable t = table;
        source.Rows = later.Rows;
        source.StopAfter = later.StopAfter;
        EXPECT_EQ(SampleCounters(source, t), 2);
        // Entry 1 did get a row, so its earlier stamp of 600 has moved to previous.
        EXPECT_EQ(t[1].PrevTimeStamp, 600.0L);
        for (int i : {2, 3}) {
            EXPECT_EQ(t[i].PrevIdleTime, table[i].PrevIdleTime);
            EXPECT_EQ(t[i].PrevTimeStamp, table[i].PrevTimeStamp);
            EXPECT_EQ(t[i].IdleTime, table[i].IdleTime);
            EXPECT_EQ(t[i].TimeStamp, table[i].TimeStamp);
        }
        EXPECT_EQ(CoreUsagePercent(t[3]), CoreUsagePercent(before));
    }
}

TEST(SampleCounters, RowsBeyondTableAreCountedButNotStored)
{
    // The table sits between two guard regions; any write past either end shows up there.
    struct Guarded {
        std::array<CoreReadings, 8> Front;
        CounterTable Table;
        std::array<CoreReadings, 8> Back;
    } g;
    // A negative reading that none of the rows below contains, so an overwritten guard entry
    // stands out.
    const CoreReadings sentinel = Core(-7, -7, -7, -7);
    g.Front.fill(sentinel);
    g.Back.fill(sentinel);
    g.Table = {};

    ScriptedRows source;
    // The number of rows must stay above MaxCores, or none would fall beyond the table. Each row
    // has its own values, so one stored in the wrong place is noticed too.
    for (int i = 0; i < 72; ++i) source.Rows.push_back(Row(1000.0 + i, 2000.0 + i));

    EXPECT_EQ(SampleCounters(source, g.Table), 72);

    for (int i = 0; i < MaxCores; ++i) {
        EXPECT_EQ(g.Table[i].IdleTime, 1000.0L + i) << i;
        EXPECT_EQ(g.Table[i].TimeStamp, 2000.0L + i) << i;
    }
    for (const auto* guard : {&g.Front, &g.Back})
        for (const CoreReadings& c : *guard) {
            EXPECT_EQ(c.IdleTime, -7.0L);
            EXPECT_EQ(c.TimeStamp, -7.0L);
            EXPECT_EQ(c.PrevIdleTime, -7.0L);
            EXPECT_EQ(c.PrevTimeStamp, -7.0L);
        }
}

TEST(SampleCounters, RefusedSampleThrowsAndLeavesTableAlone)
{
    ScriptedRows source;
    source.Rows = {Row(10, 100)};
    CounterTable table{};
    SampleCounters(source, table);

    source.Refuse = true;
    try {
        SampleCounters(source, table);
        // Reached when nothing was thrown; without it the test would pass in silence.
        FAIL() << "expected SampleError";
    } catch (const SampleError& e) {
        EXPECT_STREQ(e.what(), "Cannot read /proc/stat: Permission denied");
    }
    EXPECT_EQ(table[0].IdleTime, 10.0L);
    // A shift made before the refusal would have put 10 here.
    EXPECT_EQ(table[0].PrevIdleTime, 0.0L);
}

// No rows is a valid answer, not an error: the sample starts and the count is 0.
TEST(SampleCounters, EmptyAnswerGivesZero)
{
    ScriptedRows source;
    CounterTable table{};
    EXPECT_EQ(SampleCounters(source, table), 0);
}
