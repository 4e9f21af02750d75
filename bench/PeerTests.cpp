// The pieces of the row beside conky: the scripted /proc/stat text and its writer, conky's
// configuration, the summary of the runs, and peer_bench itself where conky can run.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench/ConkyConfig.h"
#include "bench/LoadScript.h"
#include "bench/PeerSummary.h"
#include "bench/ScriptedStat.h"
#include "sampling/CoreCounters.h"
#include "sampling/ProcStatParser.h"

namespace {

namespace fs = std::filesystem;

// The script's mean load of core over [from, to), second by second.
double MeanScriptedLoad(int core, double from, double to)
{
    // ScriptedLoad is asked by whole second, so each second counts for the part of it inside the
    // span. From 0.95 to 1.05, seconds 0 and 1 weigh 0.05 each, and dividing by 0.1 gives the mean
    // of their two loads.
    double sum = 0;
    for (long long second = static_cast<long long>(std::floor(from)); second < to; ++second) {
        const double overlap = std::min<double>(to, second + 1) - std::max<double>(from, second);
        if (overlap > 0) sum += overlap * ScriptedLoad(second, core);
    }
    return sum / (to - from);
}

// The processor count and the two moments, in seconds, at which the counters are read. To must lie
// after From, as the mean load divides by their difference.
struct Span {
    int Cores;
    double From, To;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Span's namespace;
// without it a failing case would show the span as raw bytes.
void PrintTo(const Span& span, std::ostream* out)
{
    *out << span.Cores << " cores, " << span.From << " s to " << span.To << " s";
}

class ScriptedStatSpans : public testing::TestWithParam<Span> {};

// The gadget's own /proc/stat reader, given two texts, finds every core busy for the script's
// load over the span between them, whole seconds or not, across second boundaries or not.
TEST_P(ScriptedStatSpans, TheGadgetsReaderFindsTheScriptsLoads)
{
    const Span span = GetParam();
    // The parser is given the script's own tick rate, so that a tick is the same length of time to
    // the writer and the reader.
    ProcStatParser parser(ScriptedTicksPerSecond);
    std::vector<CoreReadings> readings(static_cast<std::size_t>(span.Cores));
    // The first pass puts the counters at From into the current fields; the second moves them to
    // the Prev fields and reads those at To. Usage is worked out only after the loop, when both
    // ends are held.
    for (double at : {span.From, span.To}) {
        parser.Parse(ScriptedProcStat(span.Cores, at, 1'700'000'000));
        // The rows are indexed by core below, so a wrong count has to end the test here.
        ASSERT_EQ(parser.Rows().size(), static_cast<std::size_t>(span.Cores));
        for (int core = 0; core < span.Cores; ++core) {
            const CounterRow& row = parser.Rows()[static_cast<std::size_t>(core)];
            // Both are dereferenced below, which an unset one would make undefined.
            ASSERT_TRUE(row.IdleTime && row.TimeStamp);
            EXPECT_EQ(parser.ProcessorNumbers()[static_cast<std::size_t>(core)], core);
            CoreReadings& r = readings[static_cast<std::size_t>(core)];
            // The old reading is saved before it is overwritten; the other way round both ends
            // would be equal and no time would seem to have passed.
            r.PrevIdleTime = r.IdleTime;
            r.PrevTimeStamp = r.TimeStamp;
            r.IdleTime = *row.IdleTime;
            r.TimeStamp = *row.TimeStamp;
        }
    }
    for (int core = 0; core < span.Cores; ++core)
        EXPECT_NEAR(static_cast<double>(CoreUsagePercent(readings[static_cast<std::size_t>(core)])),
            MeanScriptedLoad(core, span.From, span.To), 0.1)
            << "core " << core;
}

// A whole second, a tenth within one second, a tenth across a boundary, 1.75 s from one
// half-second into a later second, ten whole seconds, and a tenth far from the start, where the
// small difference is taken between much later counters.
INSTANTIATE_TEST_SUITE_P(Spans, ScriptedStatSpans,
    testing::Values(Span{2, 0.0, 1.0}, Span{2, 0.2, 0.3}, Span{3, 0.95, 1.05}, Span{64, 4.5, 6.25}, Span{64, 3.0, 13.0},
        Span{1, 12345.6, 12345.7}));

TEST(ScriptedStat, TheSumLineIsTheSumOfTheProcessorsAndTheBootTimeIsKept)
{
    const std::string text = ScriptedProcStat(4, 2.5, 1'700'000'123);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    // The two spaces are checked here because a space in a sscanf format matches a run of blanks
    // of whatever length.
    ASSERT_EQ(line.rfind("cpu  ", 0), 0u) << line;
    long long sumBusy = 0, sumIdle = 0;
    // The zeros in the format hold the nice and system columns at 0: another number there stops
    // the scan, the idle sum stays 0 and the comparison below fails.
    std::sscanf(line.c_str(), "cpu %lld 0 0 %lld", &sumBusy, &sumIdle);
    long long busy = 0, idle = 0;
    for (int core = 0; core < 4; ++core) {
        std::getline(lines, line);
        int number = -1;
        long long coreBusy = 0, coreIdle = 0;
        // Three conversions mean that the processor number, its busy count and its idle count were
        // all read.
        ASSERT_EQ(std::sscanf(line.c_str(), "cpu%d %lld 0 0 %lld", &number, &coreBusy, &coreIdle), 3) << line;
        EXPECT_EQ(number, core);
        busy += coreBusy;
        idle += coreIdle;
    }
    EXPECT_EQ(sumBusy, busy);
    EXPECT_EQ(sumIdle, idle);
    // The line breaks on both sides make this a whole line, with nothing before or after the
    // number.
    EXPECT_NE(text.find("\nbtime 1700000123\n"), std::string::npos);
}

TEST(ScriptedStat, NoCoresOrANegativeTimeIsRefused)
{
    // The boot time of 0 is not what is refused: the tests of rewriting in place pass the same
    // value and get their text.
    EXPECT_THROW(ScriptedProcStat(0, 1.0, 0), std::invalid_argument);
    EXPECT_THROW(ScriptedProcStat(2, -0.5, 0), std::invalid_argument);
}

// Opens the file afresh on each call and gives its bytes unchanged; a file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a new folder and removes it with its content afterwards, so tests may use the
// same file name without meeting each other's files.
class ScratchFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "peer-tests.XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs a writable string, and the
        // folder is taken from that string only once the call has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The inode number tells whether a path still names the same file; a text written to a new
    // file and renamed into place would change it. A failing stat is reported with EXPECT, since
    // ASSERT cannot be used in a function that returns a value, and 0 is returned.
    ino_t Inode(const std::string& path)
    {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        return info.st_ino;
    }

    std::string folder;
};

using RewriteInPlaceTest = ScratchFolder;

// A shorter text leaves nothing of the longer one behind it, in the same file: a reader that
// opened it before (as a bind mount holds it) reads the new text.
TEST_F(RewriteInPlaceTest, ShorterTextKeepsTheFileAndLeavesNoTail)
{
    const std::string path = folder + "/stat";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Sixty-four processors first and two later, so that the second text is much the shorter.
    RewriteInPlace(fd, ScriptedProcStat(64, 100.0, 0));
    const ino_t before = Inode(path);
    // Opened before the second rewrite, so it stays with the file of that moment; if the new text
    // went into another file, this descriptor would go on giving the old one.
    const int reader = open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    const std::string shorter = ScriptedProcStat(2, 0.5, 0);
    RewriteInPlace(fd, shorter);
    EXPECT_EQ(Inode(path), before);
    EXPECT_EQ(ReadAll(path), shorter);
    // Sixteen bytes more than the text are asked for, so a leftover tail would show as extra
    // length.
    std::string seen(shorter.size() + 16, '\0');
    const ssize_t n = pread(reader, seen.data(), seen.size(), 0);
    ASSERT_GE(n, 0);
    seen.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(seen, shorter);
    close(reader);
    close(fd);
}

TEST_F(RewriteInPlaceTest, AFileThatCannotBeWrittenIsAnError)
{
    const std::string path = folder + "/stat";
    // The temporary stream closes at the end of the statement, so "old" is in the file before it
    // is opened again.
    std::ofstream(path) << "old";
    // A read-only descriptor refuses writes for root too, whom the file's permission bits would
    // not stop.
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_THROW(RewriteInPlace(fd, "new"), std::system_error);
    close(fd);
    // Emptying the file before finding that it cannot be written would show here.
    EXPECT_EQ(ReadAll(path), "old");
}

// Gives the exit status of a shell command, or -1 if it did not exit normally. A program the shell
// cannot find gives 127, so neither case passes for the 1 or 2 the tests expect.
int RunProgram(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ScriptedProcStatProgram = ScratchFolder;

// It keeps the file that was there (a bind mount of it goes on showing the counters), keeps
// the counters moving, and ends cleanly when told to.
TEST_F(ScriptedProcStatProgram, RewritesTheFileInPlaceUntilStopped)
{
    const std::string path = folder + "/stat";
    // Filled with a character the counters do not use, and far longer than eight processors need,
    // so a '#' found later is old content.
    std::ofstream(path) << std::string(20000, '#');
    const ino_t before = Inode(path);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(SCRIPTED_PROC_STAT, SCRIPTED_PROC_STAT, "--cores", "8", "--file", path.c_str(), nullptr);
        // Reached only when execl fails. _exit leaves without running the test program's own exit
        // handlers in the child, and 127 then fails the status check in the parent.
        _exit(127);
    }
    // The first wait lets the program start and write, the second lets the counters move on so
    // that the two texts differ.
    usleep(200'000);
    const std::string first = ReadAll(path);
    usleep(200'000);
    const std::string second = ReadAll(path);
    // Stopped and reaped before the file is judged, so it is no longer writing and no failed check
    // leaves it running.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The program has to catch SIGTERM and exit with 0; dying of the signal would make WIFEXITED
    // false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Inode(path), before);
    EXPECT_EQ(first.find('#'), std::string::npos);
    // Eight processors are numbered 0 to 7, so cpu7 must be there and cpu8 must not.
    EXPECT_NE(first.find("\ncpu7 "), std::string::npos);
    EXPECT_EQ(first.find("\ncpu8 "), std::string::npos);
    EXPECT_NE(first, second);
}

TEST_F(ScriptedProcStatProgram, BadArgumentsAreRefusedAndNothingIsWritten)
{
    const std::string path = folder + "/stat";
    const std::string program = SCRIPTED_PROC_STAT;
    // In turn: no processors, no file, no processor count, an interval of zero, a word for a
    // number, and an option that does not exist.
    const std::vector<std::string> badArguments = {"--cores 0 --file " + path, "--cores 2", "--file " + path,
        "--cores 2 --file " + path + " --interval-ms 0", "--cores two --file " + path,
        "--cores 2 --file " + path + " --fast"};
    for (const std::string& args : badArguments)
        EXPECT_EQ(RunProgram(program + " " + args + " 2>/dev/null"), 2) << args;
    // Several of the refused commands named this path, so the arguments must be judged before the
    // file is created.
    EXPECT_FALSE(fs::exists(path));
    // These arguments are well formed but the folder is not there, which gives 1, so the status
    // tells a failed run from a wrong call.
    EXPECT_EQ(RunProgram(program + " --cores 2 --file " + folder + "/missing/stat 2>/dev/null"), 1);
}

// conky shows each processor's load as a number and a bar, cpu1 … cpuN in order, and nothing
// else of the system.
TEST(ConkyConfig, ANumberAndABarPerProcessorAndNothingElse)
{
    for (int cores : {1, 2, 64}) {
        const std::string config = ConkyConfig(cores, 20);
        // Only the part from conky.text on is searched, so the settings ahead of it cannot add
        // matches.
        const std::string text = config.substr(config.find("conky.text"));
        // Captures what stands between the braces: "${cpu cpu1}" gives "cpu cpu1".
        const std::regex variable(R"(\$\{([^}]*)\})");
        std::vector<std::string> expected, found;
        // conky counts processors from 1, cpu0 being all of them together, unlike /proc/stat,
        // which starts at cpu0.
        for (int processor = 1; processor <= cores; ++processor) {
            expected.push_back("cpu cpu" + std::to_string(processor));
            expected.push_back("cpubar cpu" + std::to_string(processor) + " 10,240");
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), variable); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1].str());
        // Comparing whole lists in order catches a missing, extra or swapped variable alike.
        EXPECT_EQ(found, expected) << cores;
        EXPECT_EQ(config.find("$", config.find("]]")), std::string::npos);
    }
    EXPECT_THROW(ConkyConfig(0, 10), std::invalid_argument);
}

// The dials: conky's Lua hook draws one a processor, reading cpu1 … cpuN, in a window of 8
// dials a row the size of the gadget's gauges, and conky shows no text of its own.
TEST(ConkyConfig, ADialPerProcessorDrawnByTheLuaHook)
{
    // A dial takes 230 by 170. Two make one row 460 wide; 64 make 8 rows, 1840 by 1360; 9 fill one
    // row and start a second, so the height is 2 x 170 = 340.
    const struct {
        int Cores;
        const char* Width;
        const char* Height;
    } cases[] = {{2, "minimum_width = 460,", "minimum_height = 170,"},
        {64, "minimum_width = 1840,", "minimum_height = 1360,"}, {9, "minimum_width = 1840,", "minimum_height = 340,"}};
    for (const auto& c : cases) {
        const std::string config = ConkyDialsConfig(c.Cores, 10, "/tmp/x/dials.lua");
        EXPECT_NE(config.find("lua_load = '/tmp/x/dials.lua',"), std::string::npos);
        // conky puts "conky_" before the name of a Lua function it calls, so the hook is given as
        // draw_dials while the script defines conky_draw_dials. Changing one name without the
        // other would leave conky with no function to call.
        EXPECT_NE(config.find("lua_draw_hook_pre = 'draw_dials',"), std::string::npos);
        EXPECT_NE(config.find(c.Width), std::string::npos) << c.Cores;
        EXPECT_NE(config.find(c.Height), std::string::npos) << c.Cores;
        EXPECT_NE(config.find("conky.text = [[]]"), std::string::npos);
        const std::string script = ConkyDialsScript(c.Cores);
        // The line break at the end keeps a count of 2 from matching 20.
        EXPECT_NE(script.find("local cores = " + std::to_string(c.Cores) + "\n"), std::string::npos);
        EXPECT_NE(script.find("function conky_draw_dials()"), std::string::npos);
        // Lua joins the processor number in while drawing, so this piece of the script is the same
        // for every count.
        EXPECT_NE(script.find("conky_parse('${cpu cpu' .. processor .. '}')"), std::string::npos);
    }
    // The script and the configuration are made by separate calls, and each has to refuse zero
    // processors itself.
    EXPECT_THROW(ConkyDialsScript(0), std::invalid_argument);
    EXPECT_THROW(ConkyDialsConfig(0, 10, "dials.lua"), std::invalid_argument);
}

// conky's own tenth of a second per update plus the interval asked for makes the wanted period
// while that can be; past ten updates a second conky gets the shortest interval it takes.
TEST(ConkyConfig, TheIntervalMakesUpForConkysOwnSleep)
{
    // At 8 updates a second the period is 0.125 s, less 0.1 leaves 0.025. At 10 nothing is left
    // and at 20 the result would be negative, so both get 0.001.
    const struct {
        int Rate;
        double Interval;
    } cases[] = {{1, 0.9}, {5, 0.1}, {8, 0.025}, {10, 0.001}, {20, 0.001}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ConkyUpdateInterval(c.Rate), c.Interval, 1e-9) << c.Rate;
        char line[64];
        // Three decimals hold the smallest interval, 0.001; with two it would be written as 0.00.
        std::snprintf(line, sizeof line, "update_interval = %.3f,", c.Interval);
        EXPECT_NE(ConkyConfig(2, c.Rate).find(line), std::string::npos) << c.Rate;
    }
    EXPECT_THROW(ConkyUpdateInterval(0), std::invalid_argument);
}

TEST(PeerSummary, ResultFieldsReadNumbersAndSkipTheRest)
{
    // Seven items, of which five stay: "note=high" has no number and "=3" no key. The -1 is kept
    // as a number like the others; SideFigures in the table is what leaves negative figures out.
    const auto fields = ResultFields("seconds=10.02 cpu=0.61 xcpu=-1 rss=13.4 note=high =3 reads_per_s=9.9");
    EXPECT_DOUBLE_EQ(fields.at("cpu"), 0.61);
    EXPECT_DOUBLE_EQ(fields.at("xcpu"), -1);
    EXPECT_DOUBLE_EQ(fields.at("reads_per_s"), 9.9);
    EXPECT_EQ(fields.count("note"), 0u);
    EXPECT_EQ(fields.size(), 5u);
}

TEST(PeerSummary, MedianAndRangeOverTheRuns)
{
    // An empty list gives an empty optional, not a spread of zeros, which would read as a measured
    // cost of nothing.
    EXPECT_FALSE(SpreadOf({}));
    EXPECT_EQ(SpreadText(SpreadOf({})), "n/a");
    EXPECT_EQ(SpreadText(SpreadOf({0.5})), "0.50");
    EXPECT_EQ(SpreadText(SpreadOf({0.7, 0.5})), "0.60 (0.50 to 0.70)");
    // The lists are out of order on purpose: taking the middle without sorting would give 1.00
    // here.
    EXPECT_EQ(SpreadText(SpreadOf({3.0, 1.0, 2.5})), "2.50 (1.00 to 3.00)");
    EXPECT_EQ(SpreadText(SpreadOf({4.0, 1.0, 2.0, 9.0})), "3.00 (1.00 to 9.00)");
}

TEST(PeerSummary, GoalsOnTheMedians)
{
    // A list of one value makes a spread whose median, low and high are all that value.
    const auto at = [](double median) { return SpreadOf({median}); };
    // Equality is tried for both goals, 0.6 against 0.6 and 1.5 against the limit of 1.5, and
    // neither is met. A total of 9.0 beside a peer's 1.0 shows that ClientUnder looks at the
    // client alone.
    const struct {
        PeerGoal Goal;
        std::optional<Spread> OwnClient, OwnTotal, PeerTotal;
        bool Met;
        const char* Text;
    } cases[] = {
        {PeerGoal::BelowPeer, at(0.3), at(0.5), at(0.6), true,
            "client + X server below conky's: met (0.50 against 0.60)"},
        {PeerGoal::BelowPeer, at(0.3), at(0.6), at(0.6), false,
            "client + X server below conky's: NOT met (0.60 against 0.60)"},
        {PeerGoal::BelowPeer, at(0.3), std::nullopt, at(0.6), false, "client + X server below conky's: n/a"},
        {PeerGoal::BelowPeer, at(0.3), at(0.5), std::nullopt, false, "client + X server below conky's: n/a"},
        {PeerGoal::ClientUnder, at(1.49), at(9.0), at(1.0), true, "client alone under 1.5 % of one core: met"},
        {PeerGoal::ClientUnder, at(1.5), at(1.6), at(9.0), false, "client alone under 1.5 % of one core: NOT met"},
        {PeerGoal::ClientUnder, std::nullopt, std::nullopt, at(9.0), false,
            "client alone under 1.5 % of one core: n/a"},
    };
    for (const auto& c : cases) {
        // The limit of 1.5 matters to the ClientUnder cases only; BelowPeer compares the two
        // totals and ignores it.
        const GoalVerdict verdict = JudgeGoal(c.Goal, 1.5, c.OwnClient, c.OwnTotal, c.PeerTotal);
        EXPECT_EQ(verdict.Text, c.Text);
        EXPECT_EQ(verdict.Met, c.Met) << c.Text;
    }
}

TEST(PeerSummary, GoalsOfTheQuietCases)
{
    const auto at = [](double median) { return SpreadOf({median}); };
    // Fills the figures by position, {} leaving one empty. The cases below give no more than their
    // goal reads, so a goal that came to need another figure would turn to "n/a" and fail here.
    const auto figures = [](std::optional<Spread> client, std::optional<Spread> total, std::optional<Spread> x,
                             std::optional<Spread> peer, std::optional<Spread> wakeUps, std::optional<double> shown) {
        GoalFigures f;
        f.OwnClient = client;
        f.OwnTotal = total;
        f.OwnXServer = x;
        f.PeerTotal = peer;
        f.WakeUps = wakeUps;
        f.ShownClient = shown;
        return f;
    };
    // At the limits: a share of 0.80 is met as equality counts, and 0.8 * 1.0 is exactly 0.8, so
    // rounding cannot tip it. A shown cost of 4.2 allows 0.42, so 0.4 passes and 0.5 does not. An
    // X server at 0.05 fails although its client passes.
    const struct {
        PeerGoal Goal;
        // Given as 0 for QuietWhenMinimised, whose bounds are fixed in JudgeGoal.
        double Limit;
        GoalFigures Figures;
        bool Met;
        const char* Text;
    } cases[] = {
        {PeerGoal::ShareOfPeer, 0.8, figures({}, at(0.8), {}, at(1.0), {}, {}), true,
            "client + X server at most 0.8 of conky's: met (0.80 against 1.00: 0.80)"},
        {PeerGoal::ShareOfPeer, 0.8, figures({}, at(0.81), {}, at(1.0), {}, {}), false,
            "client + X server at most 0.8 of conky's: NOT met (0.81 against 1.00: 0.81)"},
        {PeerGoal::ShareOfPeer, 0.6, figures({}, at(1.41), {}, at(1.42), {}, {}), false,
            "client + X server at most 0.6 of conky's: NOT met (1.41 against 1.42: 0.99)"},
        {PeerGoal::ShareOfPeer, 0.8, figures({}, at(0.5), {}, {}, {}, {}), false,
            "client + X server at most 0.8 of conky's: n/a"},
        {PeerGoal::QuietWhenMinimised, 0, figures(at(0.4), {}, at(0.01), {}, {}, 4.2), true,
            "client at most a tenth of shown, X server under 0.05 %: met (0.40 against 4.20 shown; X 0.01)"},
        {PeerGoal::QuietWhenMinimised, 0, figures(at(0.5), {}, at(0.01), {}, {}, 4.2), false,
            "client at most a tenth of shown, X server under 0.05 %: NOT met (0.50 against 4.20 shown; X 0.01)"},
        {PeerGoal::QuietWhenMinimised, 0, figures(at(0.1), {}, at(0.05), {}, {}, 4.2), false,
            "client at most a tenth of shown, X server under 0.05 %: NOT met (0.10 against 4.20 shown; X 0.05)"},
        {PeerGoal::QuietWhenMinimised, 0, figures(at(0.1), {}, at(0.01), {}, {}, {}), false,
            "client at most a tenth of shown, X server under 0.05 %: n/a"},
        {PeerGoal::FewWakeUps, 1.5, figures({}, {}, {}, {}, at(1.0), {}), true,
            "at most 1.5 wake-ups a second: met (1.00)"},
        {PeerGoal::FewWakeUps, 1.5, figures({}, {}, {}, {}, at(10.0), {}), false,
            "at most 1.5 wake-ups a second: NOT met (10.00)"},
        {PeerGoal::FewWakeUps, 1.5, figures({}, {}, {}, {}, {}, {}), false, "at most 1.5 wake-ups a second: n/a"},
    };
    for (const auto& c : cases) {
        const GoalVerdict verdict = JudgeGoal(c.Goal, c.Limit, c.Figures);
        EXPECT_EQ(verdict.Text, c.Text);
        EXPECT_EQ(verdict.Met, c.Met) << c.Text;
    }
}

TEST(PeerBench, WithoutConkyOnThePathItSaysSo)
{
    // The PATH hides conky even where it is installed, and a set DISPLAY keeps the result from
    // depending on the caller's. Standard error is joined in because popen reads standard output
    // only.
    const std::string command =
        std::string("env PATH=/nonexistent DISPLAY=:0 ") + PEER_BENCH + " --cores 2 --rate 10 --measure 1 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    // Called after reading to the end, as closing early could cut the program off while it still
    // writes. It returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Without root the run ends on that and does not report conky; as root it gets as far as
    // finding conky missing. The status is 1 both ways.
    if (geteuid() == 0)
        EXPECT_NE(said.find("conky is not installed"), std::string::npos) << said;
    else
        EXPECT_NE(said.find("needs root"), std::string::npos) << said;
    // Expected whoever runs the test, so wrong arguments must be refused before root is asked for.
    // A rate has to be a whole number.
    EXPECT_EQ(RunProgram(std::string(PEER_BENCH) + " --cores 0 --rate 10 2>/dev/null"), 2);
    EXPECT_EQ(RunProgram(std::string(PEER_BENCH) + " --cores 2 --rate 2.5 2>/dev/null"), 2);
}

// The whole way round, where it can run: conky in its namespace draws the script's bars, reads
// the scripted file about ten times a second and is measured.
TEST(PeerBench, ConkyReadsTheScriptAndIsMeasured)
{
    const char* display = std::getenv("DISPLAY");
    // What the machine lacks skips the test, not fails it. DISPLAY may be set but empty, hence the
    // look at its first character.
    if (geteuid() != 0 || !display || !*display || RunProgram("command -v conky >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root, an X display and conky";
    FILE* out = popen((std::string(PEER_BENCH) + " --cores 3 --rate 10 --warmup 0.5 --measure 1.5").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    // The output is added to the message because it is the only trace of why the run failed.
    ASSERT_EQ(pclose(out), 0) << said;
    ASSERT_EQ(said.rfind("RESULT ", 0), 0u) << said;
    // Seven is the length of "RESULT ", leaving the key=value part.
    const auto fields = ResultFields(said.substr(7));
    EXPECT_GT(fields.at("cpu"), 0.0);
    EXPECT_GT(fields.at("rss"), 1.0);
    // Ten reads a second for 1.5 s are only about 15, so the bounds are wide enough for a read or
    // two more or less at the edges.
    EXPECT_GT(fields.at("reads_per_s"), 5.0);
    EXPECT_LT(fields.at("reads_per_s"), 15.0);
    EXPECT_EQ(ReadAll("/sys/devices/system/cpu/present").find("0-2"), std::string::npos)
        << "the stand-in showed through to this namespace";
}

// conky's dials the same way, where its Lua cairo bindings are there: the hook draws, so conky
// reads the script and the X server works for it.
TEST(PeerBench, ConkysDialsReadTheScriptAndAreMeasured)
{
    const char* display = std::getenv("DISPLAY");
    // The checks run from left to right and stop at the first that holds, so conky is asked for
    // its version only once it is known to be there. The pipe's status is grep's: 0 when Cairo is
    // named.
    if (geteuid() != 0 || !display || !*display || RunProgram("command -v conky >/dev/null 2>&1") != 0 ||
        RunProgram("conky -v 2>/dev/null | grep -q 'Cairo'") != 0)
        GTEST_SKIP() << "needs root, an X display and conky with its Lua cairo bindings";
    FILE* out =
        popen((std::string(PEER_BENCH) + " --cores 3 --rate 10 --dials --warmup 0.5 --measure 1.5").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    ASSERT_EQ(pclose(out), 0) << said;
    ASSERT_EQ(said.rfind("RESULT ", 0), 0u) << said;
    const auto fields = ResultFields(said.substr(7));
    EXPECT_GT(fields.at("reads_per_s"), 5.0);
    // X server time above zero is the sign that the hook drew something, since conky's own text is
    // empty here. A negative figure fails as well, and a missing one makes at() throw.
    EXPECT_GT(fields.at("xcpu"), 0.0);
}

}  // namespace
