/*
 * Feeds statistics text to the parser and checks the rows that come back: idle and total time for
 * each numbered processor, in 100-ns units. A parser remembers its processors from one Parse call
 * to the next, so several tests parse more than once and watch which row a processor holds. Line
 * builds well-formed input from the sums wanted, and ExpectRow and ExpectNullRow check the
 * outcome. A table of broken lines then shows that a bad field costs the counters built on it, not
 * the row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sampling/ProcStatParser.h"

namespace {

// Comes from 10,000,000 units a second divided by 100 ticks, so 103 idle ticks are expected as
// 1.03e7. Expectations that use it hold just for a parser built with 100.
constexpr double Unit = 1.0e5;  // 100-ns units per tick at 100 ticks a second

// A file that cannot be opened gives an empty string, not an error here; the test fails later,
// when the parser finds no processors.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(SAMPLING_TEST_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A cpu line whose idle + iowait is `idle` ticks and whose eight time fields sum to
// `total` ticks, with guest fields that must not be counted again.
std::string Line(int n, unsigned idle, unsigned total)
{
    // The other seven time fields add up to idle + 6, so user takes what is left. The total must
    // therefore be at least idle + 6, or the unsigned subtraction wraps, and idle must be at least
    // 1. Line(3, 10, 20) gives user 4 and the fields 4 1 2 9 1 1 1 1, which sum to 20.
    const unsigned user = total - idle - 6;
    return "cpu" + std::to_string(n) + " " + std::to_string(user) + " 1 2 " + std::to_string(idle - 1) +
           " 1 1 1 1 500 500\n";
}

std::vector<int> Numbers(const ProcStatParser& p) { return {p.ProcessorNumbers().begin(), p.ProcessorNumbers().end()}; }

// The asserts keep an empty optional from being dereferenced, but they leave this helper, not the
// calling test. Whole ticks times 1e5 are exact in a double at these sizes, so plain equality will
// do.
void ExpectRow(const CounterRow& row, unsigned idle, unsigned total)
{
    ASSERT_TRUE(row.IdleTime.has_value());
    ASSERT_TRUE(row.TimeStamp.has_value());
    EXPECT_EQ(*row.IdleTime, idle * Unit);
    EXPECT_EQ(*row.TimeStamp, total * Unit);
}

// Missing must show as empty, because 0 would pass for a real reading.
void ExpectNullRow(const CounterRow& row)
{
    EXPECT_FALSE(row.IdleTime.has_value());
    EXPECT_FALSE(row.TimeStamp.has_value());
}

}  // namespace

TEST(ProcStatParser, ReadsEachProcessorLineAndLeavesOutTheAggregate)
{
    ProcStatParser parser(100);
    parser.Parse(ReadFixture("stat_4cpu.txt"));

    EXPECT_EQ(Numbers(parser), (std::vector<int>{0, 1, 2, 3}));
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(parser.Rows().size(), 4u);
    // cpu0: idle 100 + iowait 3; user..steal = 10+2+5+100+3+1+1+0, guest not added again.
    ExpectRow(parser.Rows()[0], 103, 122);
    ExpectRow(parser.Rows()[1], 104, 124);
    ExpectRow(parser.Rows()[2], 102, 120);
    ExpectRow(parser.Rows()[3], 103, 122);
}

TEST(ProcStatParser, ConvertsTicksAtTheGivenRate)
{
    struct Rate {
        long TicksPerSecond;
        double Idle;
        double Stamp;
    };
    // Idle is 2 + 1 = 3 ticks and the total 1 + 2 + 1 = 4. At 250 ticks a second one tick is
    // 40,000 units, which gives 1.2e5 and 1.6e5.
    const std::string text = "cpu0 1 0 0 2 1 0 0 0\n";
    // A rate of 3 does not divide 10,000,000 evenly. The expected total is 40,000,000 / 3 rounded
    // once; rounding the length of a tick first could miss it in the last bit.
    for (const Rate& r :
        {Rate{100, 3e5, 4e5}, Rate{250, 1.2e5, 1.6e5}, Rate{1000, 3e4, 4e4}, Rate{3, 1e7, 40000000.0 / 3}}) {
        SCOPED_TRACE(r.TicksPerSecond);
        ProcStatParser parser(r.TicksPerSecond);
        parser.Parse(text);
        ASSERT_EQ(parser.Rows().size(), 1u);
        EXPECT_EQ(*parser.Rows()[0].IdleTime, r.Idle);
        EXPECT_EQ(*parser.Rows()[0].TimeStamp, r.Stamp);
    }
    EXPECT_THROW(ProcStatParser(0), std::invalid_argument);
}

// The first Parse orders the rows by number, whatever the order of the lines. A row's index is not
// its processor number: cpu3 sits in row 2 here.
TEST(ProcStatParser, StartUpOrderIsByProcessorNumber)
{
    ProcStatParser parser(100);
    parser.Parse(Line(3, 10, 20) + Line(0, 11, 21) + Line(1, 12, 22));
    EXPECT_EQ(Numbers(parser), (std::vector<int>{0, 1, 3}));
    ExpectRow(parser.Rows()[0], 11, 21);
    ExpectRow(parser.Rows()[2], 10, 20);
}

TEST(ProcStatParser, ProcessorsKeepTheirRowThroughOfflineAndNewcomers)
{
    ProcStatParser parser(100);
    parser.Parse(Line(0, 10, 20) + Line(1, 11, 21) + Line(3, 13, 23));
    ASSERT_EQ(Numbers(parser), (std::vector<int>{0, 1, 3}));

    // cpu1 goes offline: its row stays in place with empty counters.
    parser.Parse(Line(0, 30, 40) + Line(3, 33, 43));
    ASSERT_EQ(parser.Rows().size(), 3u);
    ExpectRow(parser.Rows()[0], 30, 40);
    ExpectNullRow(parser.Rows()[1]);
    ExpectRow(parser.Rows()[2], 33, 43);

    // cpu1 returns and cpu5, cpu2 appear: newcomers follow the start-up processors.
    parser.Parse(Line(0, 50, 60) + Line(1, 51, 61) + Line(2, 52, 62) + Line(3, 53, 63) + Line(5, 55, 65));
    // Sorting everything again would give 0, 1, 2, 3, 5 and push cpu3 from row 2 to row 3, so a
    // reader that goes by position would compare it with another processor's earlier counters.
    EXPECT_EQ(Numbers(parser), (std::vector<int>{0, 1, 3, 2, 5}));
    ExpectRow(parser.Rows()[1], 51, 61);
    ExpectRow(parser.Rows()[2], 53, 63);
    ExpectRow(parser.Rows()[3], 52, 62);
    ExpectRow(parser.Rows()[4], 55, 65);

    // A newcomer that leaves again keeps its position, so nobody else moves into it.
    parser.Parse(Line(0, 70, 80) + Line(1, 71, 81) + Line(3, 73, 83) + Line(5, 75, 85));
    EXPECT_EQ(Numbers(parser), (std::vector<int>{0, 1, 3, 2, 5}));
    ExpectNullRow(parser.Rows()[3]);
    ExpectRow(parser.Rows()[4], 75, 85);
}

// The text is parsed twice because the first call sets up the processor list, while the second
// meets numbers already known. The duplicate must lose both times: taking the last line would give
// cpu0 99 idle ticks instead of 10.
TEST(ProcStatParser, RepeatedNumberKeepsItsFirstLine)
{
    ProcStatParser parser(100);
    const std::string text = Line(0, 10, 20) + Line(0, 99, 199) + Line(1, 11, 21) + Line(1, 98, 198);
    parser.Parse(text);
    ASSERT_EQ(Numbers(parser), (std::vector<int>{0, 1}));
    ExpectRow(parser.Rows()[0], 10, 20);
    ExpectRow(parser.Rows()[1], 11, 21);
    parser.Parse(text);
    ASSERT_EQ(Numbers(parser), (std::vector<int>{0, 1}));
    ExpectRow(parser.Rows()[1], 11, 21);
}

TEST(ProcStatParser, TextWithoutProcessorsGivesNoRows)
{
    for (const char* text : {"", "\n\n", "intr 1 2 3\nctxt 4\n", "cpu  1 2 3 4 5 6 7 8 9 10\n"}) {
        SCOPED_TRACE(text);
        ProcStatParser parser(100);
        parser.Parse(text);
        EXPECT_TRUE(parser.Rows().empty());
    }
}

// Losing every line counts as all processors going offline, not as a fresh start.
TEST(ProcStatParser, EmptyLaterSampleGivesEmptyRowsInPlace)
{
    ProcStatParser parser(100);
    parser.Parse(Line(0, 10, 20) + Line(1, 11, 21));
    parser.Parse("");
    ASSERT_EQ(parser.Rows().size(), 2u);
    ExpectNullRow(parser.Rows()[0]);
    ExpectNullRow(parser.Rows()[1]);
}

// Idle and Stamp are separate because a line can lose its total and still give a usable idle time.
struct MalformedCase {
    const char* Name;
    std::string Text;
    std::optional<double> Idle;   // in ticks; empty when the counter must be missing
    std::optional<double> Stamp;  // in ticks
};

// GoogleTest calls this to print a parameter, so a failure shows the case's name instead of the
// raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.Name; }

class ProcStatParserMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ProcStatParserMalformed, GivesMissingCountersNotGarbage)
{
    const MalformedCase& c = GetParam();
    ProcStatParser parser(100);
    parser.Parse(c.Text);
    // The line still names cpu0, so the processor keeps a row even when both counters are missing.
    ASSERT_EQ(parser.Rows().size(), 1u);
    const CounterRow& row = parser.Rows()[0];
    EXPECT_EQ(row.IdleTime, c.Idle ? std::optional<double>(*c.Idle * Unit) : std::nullopt);
    EXPECT_EQ(row.TimeStamp, c.Stamp ? std::optional<double>(*c.Stamp * Unit) : std::nullopt);
}

const std::string Huge = "99999999999999999999999";  // beyond any 64-bit counter
const std::string Overlong(20000, '7');

INSTANTIATE_TEST_SUITE_P(Cases, ProcStatParserMalformed,
    ::testing::Values(MalformedCase{"NoFields", "cpu0\n", std::nullopt, std::nullopt},
        MalformedCase{"ThreeFields", "cpu0 1 2 3\n", std::nullopt, std::nullopt},
        MalformedCase{"NoIoWait", "cpu0 1 2 3 4\n", std::nullopt, std::nullopt},
        MalformedCase{"NoSteal", "cpu0 1 2 3 4 5 6 7\n", 9, std::nullopt},
        MalformedCase{"NoGuestIsFine", "cpu0 1 2 3 4 5 6 7 8\n", 9, 36},
        MalformedCase{"LettersInUser", "cpu0 1a 2 3 4 5 6 7 8\n", 9, std::nullopt},
        MalformedCase{"LettersInIdle", "cpu0 1 2 3 x 5 6 7 8\n", std::nullopt, std::nullopt},
        MalformedCase{"NegativeIoWait", "cpu0 1 2 3 4 -5 6 7 8\n", std::nullopt, std::nullopt},
        MalformedCase{"PlusSign", "cpu0 1 2 3 +4 5 6 7 8\n", std::nullopt, std::nullopt},
        MalformedCase{"Fraction", "cpu0 1 2 3 4 5 6.5 7 8\n", 9, std::nullopt},
        MalformedCase{"HugeIdle", "cpu0 1 2 3 " + Huge + " 5 6 7 8\n", std::nullopt, std::nullopt},
        MalformedCase{"HugeSteal", "cpu0 1 2 3 4 5 6 7 " + Huge + "\n", 9, std::nullopt},
        MalformedCase{"OverlongField", "cpu0 " + Overlong + " 2 3 4 5 6 7 8\n", 9, std::nullopt},
        MalformedCase{"OverlongTail", "cpu0 1 2 3 4 5 6 7 8 " + Overlong + "\n", 9, 36},
        MalformedCase{"TabsAndRuns", "cpu0\t1  2 3\t\t4 5 6 7 8\n", 9, 36},
        MalformedCase{"NoFinalNewline", "cpu0 1 2 3 4 5 6 7 8", 9, 36},
        MalformedCase{"LargestCounter", "cpu0 0 0 0 18446744073709551615 0 0 0 0\n", 18446744073709551615.0,
            18446744073709551615.0},
        MalformedCase{"OddLinesAround",
            "cpux 1 2 3 4 5 6 7 8\ncpu-1 1 2 3 4 5 6 7 8\ncpu-0 9 9 9 9 9 9 9 9\ncpu+1 9 9 9 9 9 9 9 9\ncpu1x 1 2 3 4 "
            "5 6 7 8\n"
            "cpu" +
                Huge +
                " 1 2 3 4 5 6 7 8\n cpu2 1 2 3 4 5 6 7 8\n"
                "cpu0 1 2 3 4 5 6 7 8\nintr " +
                Overlong + "\n",
            9, 36}),
    [](const auto& info) { return std::string(info.param.Name); });
