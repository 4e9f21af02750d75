/*
 * Runs ProcessorCounterSource on scripted processor times first and on the machine's own counters
 * afterwards. StartSample asks a ProcessorTimesQuery for the processors of the groups, and NextRow
 * then hands them out one by one; SampleCounters turns such a source into a CounterTable and a
 * processor count. A source built with no query and an error code fails its samples with that
 * code's text.
 */
#include "windows/ProcessorCounters.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <map>

#include "windows/WideText.h"

namespace {

// Groups of processors as a script gives them; a group may fail with an error code instead.
class ScriptedTimes final : public ProcessorTimesQuery {
public:
    std::vector<std::vector<ProcessorTimes>> Groups;
    // Maps a group's index to the error code Query returns for it; a group not listed succeeds
    // with 0.
    std::map<int, unsigned long> Failures;

    int GroupCount() override { return static_cast<int>(Groups.size()); }
    unsigned long Query(int group, std::vector<ProcessorTimes>& out) override
    {
        const auto& rows = Groups[static_cast<std::size_t>(group)];
        // Appends first, as a real answer would, so a failure must not leave these behind.
        out.insert(out.end(), rows.begin(), rows.end());
        const auto failure = Failures.find(group);
        return failure == Failures.end() ? 0 : failure->second;
    }
};

// Drains one sample into a list. StartSample has to come first, because it fetches the rows that
// NextRow gives out until it returns false.
std::vector<CounterRow> ReadAll(CounterRowSource& source)
{
    source.StartSample();
    std::vector<CounterRow> rows;
    CounterRow row;
    while (source.NextRow(row)) rows.push_back(row);
    return rows;
}

TEST(ProcessorCounterSource, EveryGroupsProcessorsInGroupOrderWithIdleAndTotalTime)
{
    auto times = std::make_unique<ScriptedTimes>();
    // The three numbers are idle, kernel and user time. Windows counts idle time within kernel
    // time, so the total is the last two: 300 + 50 = 350 for the first processor, not 450.
    times->Groups = {{{100, 300, 50}, {10, 20, 30}}, {{7, 9, 1}}};
    ProcessorCounterSource source(std::move(times), 0);

    const std::vector<CounterRow> rows = ReadAll(source);
    // Stops on a wrong count, since the loop below indexes expected by row.
    ASSERT_EQ(rows.size(), 3u);
    const double expected[][2] = {{100, 350}, {10, 50}, {7, 10}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].IdleTime, expected[i][0]) << "row " << i;
        EXPECT_EQ(rows[i].TimeStamp, expected[i][1]) << "row " << i;
    }
}

TEST(ProcessorCounterSource, CountsEveryProcessorBeyondTheTable)
{
    auto times = std::make_unique<ScriptedTimes>();
    // Two groups of 36 make 72, and the returned count has to be that sum whatever the table can
    // hold.
    times->Groups = {std::vector<ProcessorTimes>(36, {1, 2, 3}), std::vector<ProcessorTimes>(36, {1, 2, 3})};
    ProcessorCounterSource source(std::move(times), 0);
    CounterTable table{};
    EXPECT_EQ(SampleCounters(source, table), 72);
}

TEST(ProcessorCounterSource, AFailedGroupFailsTheSampleWithTheSystemsWords)
{
    auto times = std::make_unique<ScriptedTimes>();
    times->Groups = {{{1, 2, 3}}, {{4, 5, 6}}};
    // Group 0 still answers, so a good row has already been fetched when group 1 fails. The check
    // after the catch makes sure that row is dropped too.
    times->Failures[1] = ERROR_ACCESS_DENIED;
    ProcessorCounterSource source(std::move(times), 0);
    try {
        source.StartSample();
        FAIL() << "the sample did not fail";
    } catch (const SampleError& error) {
        EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_ACCESS_DENIED));
    }
    CounterRow row;
    EXPECT_FALSE(source.NextRow(row)) << "rows of a failed sample must not be handed out";
}

TEST(ProcessorCounterSource, AFailedConnectionFailsEverySample)
{
    ProcessorCounterSource source(nullptr, ERROR_PROC_NOT_FOUND);
    // The second attempt shows that the failure lasts and is reported again with the same text.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            source.StartSample();
            FAIL() << "sample " << attempt << " did not fail";
        } catch (const SampleError& error) {
            EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_PROC_NOT_FOUND));
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
}

TEST(ThisMachine, OneRowPerProcessorTheSystemCounts)
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    auto source = ConnectProcessorCounters();
    CounterTable table{};
    EXPECT_EQ(SampleCounters(*source, table), static_cast<int>(info.dwNumberOfProcessors));
}

TEST(ThisMachine, CountersAdvanceAndGiveAPercentage)
{
    auto source = ConnectProcessorCounters();
    CounterTable table{};
    const int count = SampleCounters(*source, table);
    ASSERT_GT(count, 0);
    ::Sleep(300);
    // Sampling again into the same table moves the earlier readings to the Prev fields; the usage
    // is worked out from the differences.
    ASSERT_EQ(SampleCounters(*source, table), count);
    // The count may exceed the table, so both limits are needed before indexing.
    for (int i = 0; i < count && i < MaxCores; ++i) {
        const CoreReadings& core = table[static_cast<std::size_t>(i)];
        EXPECT_GT(core.TimeStamp, core.PrevTimeStamp) << "processor " << i;
        EXPECT_GE(core.IdleTime, core.PrevIdleTime) << "processor " << i;
        // Idle time is part of all the time that passed.
        EXPECT_LE(core.IdleTime - core.PrevIdleTime, core.TimeStamp - core.PrevTimeStamp);
        const Percentage usage = CoreUsagePercent(core);
        EXPECT_GE(usage, 0.0L);
        EXPECT_LE(usage, 100.0L);
    }
}

}  // namespace
