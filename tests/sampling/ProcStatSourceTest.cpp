/*
 * Runs the Linux row source on files the tests control, then on the machine's own statistics.
 * Write replaces a file's contents between samples, and SampleCounters moves the source's rows
 * into a table that also carries the previous readings. The file is opened once, when the source
 * is made, and read again for each sample; a failure to open or read it comes out as a SampleError
 * when a sample starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "linux/ProcStatSource.h"

namespace fs = std::filesystem;

namespace {

// Declare it before a source that reads from it: locals are destroyed in reverse order, so the
// folder is removed last.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "sampling_test_XXXXXX").string();
        // mkdtemp writes the final name over the X's in this same string, so path_ is set after it
        // succeeds. If this throws, the destructor does not run and nothing is removed.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::trunc);  // same file, so an open descriptor sees it
    // The stream is flushed and closed on return, so the next sample finds the whole text.
    out << text;
}

std::string ErrorOf(CounterRowSource& source)
{
    try {
        source.StartSample();
    } catch (const SampleError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ProcStatSource, UnreadableFileFailsEverySampleWithTheSystemText)
{
    TempDir dir;
    const std::string missing = (dir.path() / "missing").string();
    const std::string folder = dir.path().string();

    // Connecting does not report the missing file; it returns an object whose samples fail.
    auto absent = ConnectPerformanceService(missing);
    ASSERT_NE(absent, nullptr);
    const std::string expected = "Cannot read " + missing + ": No such file or directory";
    EXPECT_EQ(ErrorOf(*absent), expected);
    EXPECT_EQ(ErrorOf(*absent), expected);
    // The file appearing later does not help: the connection is made once.
    Write(missing, "cpu0 1 2 3 4 5 6 7 8\n");
    EXPECT_EQ(ErrorOf(*absent), expected);

    // A folder opens but cannot be read.
    auto unreadable = ConnectPerformanceService(folder);
    EXPECT_EQ(ErrorOf(*unreadable), "Cannot read " + folder + ": Is a directory");
    CounterRow row;
    EXPECT_FALSE(unreadable->NextRow(row));
}

TEST(ProcStatSource, RereadsTheOpenFileEachSample)
{
    TempDir dir;
    const fs::path file = dir.path() / "stat";
    Write(file, "cpu  9 9 9 9 9 9 9 9\ncpu0 1 0 0 2 1 0 0 0\ncpu1 2 0 0 4 2 0 0 0\n");
    ProcStatSource source(file.string(), 100);
    CounterTable table{};

    // cpu1 has 4 + 2 = 6 idle ticks of 2 + 4 + 2 = 8, which at 100 ticks a second makes 6e5 and
    // 8e5 units.
    ASSERT_EQ(SampleCounters(source, table), 2);
    EXPECT_EQ(table[1].IdleTime, 6e5L);
    EXPECT_EQ(table[1].TimeStamp, 8e5L);

    // Longer than the read buffer, so the sample needs more than one read.
    std::string later = "cpu0 1 0 0 2 1 0 0 0\ncpu1 30 0 0 5 5 0 0 0\nintr";
    later += std::string(200 * 1024, ' ') + "\n";
    Write(file, later);
    ASSERT_EQ(SampleCounters(source, table), 2);
    EXPECT_EQ(table[1].PrevIdleTime, 6e5L);
    EXPECT_EQ(table[1].IdleTime, 10e5L);
    EXPECT_EQ(table[1].TimeStamp, 40e5L);
    // Idle rose by 10 - 6 = 4 ticks while the total rose by 40 - 8 = 32, so 12.5 % was idle.
    EXPECT_EQ(CoreUsagePercent(table[1]), 87.5L);

    // Emptied: the rows are still delivered, with nothing in them, so the readings stay.
    Write(file, "");
    ASSERT_EQ(SampleCounters(source, table), 2);
    EXPECT_EQ(table[1].IdleTime, table[1].PrevIdleTime);
    EXPECT_EQ(CoreUsagePercent(table[1]), 0.0L);
}

TEST(ProcStatSource, RealStatisticsGiveOneRowPerOnlineProcessor)
{
    auto source = ConnectPerformanceService();
    CounterTable table{};
    const int count = SampleCounters(*source, table);
    EXPECT_EQ(count, sysconf(_SC_NPROCESSORS_ONLN));
    ASSERT_GT(count, 0);

    // Keep this thread busy for a moment so the interval holds some work.
    volatile unsigned long spin = 0;
    // 200 ms is about 20 ticks at 100 ticks a second, enough for the time stamps to advance.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until) spin = spin + 1;

    EXPECT_EQ(SampleCounters(*source, table), count);
    Percentage total = 0;
    // The count can exceed the table, so the loop stops at its last entry.
    for (int i = 0; i < std::min(count, MaxCores); ++i) {
        const Percentage usage = CoreUsagePercent(table[i]);
        EXPECT_GE(usage, 0.0L) << i;
        EXPECT_LE(usage, 100.0L) << i;
        EXPECT_GT(table[i].TimeStamp, table[i].PrevTimeStamp) << i;
        total += usage;
    }
    EXPECT_GT(total, 0.0L);
}
