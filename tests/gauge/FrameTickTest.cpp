/*
 * Drives the frame tick through a recording host and checks which needles, face numbers and titles
 * it asks for on which frame. The frame at index 0 samples the usage, shows title and face numbers
 * at once and fills a step table; the later frames of the cycle draw entries 1 onward, and the
 * next sampling frame draws entry 0, the sampled value itself. The host keeps adding to its lists,
 * so tests clear them before the part they measure. The last table compares StillUntilSample with
 * what the remaining frames really draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/gauge/FrameTickFixture.h"

namespace {

// A move from 20 to 70 over 5 frames makes step k = 20 + 50 * k / 5, so 30, 40, 50 and 60 for
// frames 1 to 4. Entry 0 holds the target 70 and waits for the next sampling frame.
TEST_F(FrameTickTest, SpreadsAMoveOverTheCycleAndFollowsOneCycleLate)
{
    Start(2, 5);
    Settings.GrayHand = ChoiceOff;
    Settle(20, 5);
    Host.Clear();

    Host.Usage[0] = 70;
    Tick.RunFrame();
    const StepTable& steps = Tick.Steps(0);
    const Percentage expected[] = {70, 30, 40, 50, 60};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(steps[k], expected[k]) << k;
    // Four frames draw 30 to 60; the fifth samples again and arrives at 70. The table has to be
    // compared before this, since that sample recomputes the steps from 70.
    Ticks(5);

    // The angle is 60 - 1.2 * value, so 30 stands at 24 and 70 at -24.
    const auto drawn = Host.NeedlesOf(0);
    // At 20 the needle was already drawn: the sampling tick leaves it untouched.
    const float angles[] = {24, 12, 0, -12, -24};
    const int bands[] = {1, 1, 2, 2, 2};
    ASSERT_EQ(drawn.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        // 1.2 has no exact binary form, so 50 % lands a hair off upright.
        EXPECT_NEAR(drawn[k].Angle, angles[k], 1e-5) << k;
        EXPECT_EQ(drawn[k].Band, bands[k]) << k;
    }
    // Orange arrives on the frame that reaches 50, and only then are pictures swapped.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(drawn[k].BandChanged, k == 2) << k;
    EXPECT_EQ(Tick.DrawnValue(0), 70);

    // The face number shows the new value on the first sampling tick.
    ASSERT_FALSE(Host.Readouts.empty());
    EXPECT_EQ(Host.Readouts[0].Value, 70);
}

struct BandCase {
    Percentage Value;
    bool GrayHand;
    int Band;
};

// GoogleTest picks this up by argument type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << static_cast<double>(c.Value) << " % with " << (c.GrayHand ? "Gray Hand" : "Color Hand");
}

class UsageBandTable : public testing::TestWithParam<BandCase> {};

// A fresh tick holds -100 and band 99 as last drawn, so a single UpdateNeedle call draws even the
// value 0, and the band has to read as changed.
TEST_P(UsageBandTable, BandOfRoundedValue)
{
    const BandCase& c = GetParam();
    GaugeSettings settings;
    settings.GrayHand = c.GrayHand ? ChoiceOn : ChoiceOff;
    FakeHost host;
    FrameTick tick(settings, host);
    tick.SetCoreCount(1);
    tick.UpdateNeedle(0, c.Value);
    ASSERT_EQ(host.Needles.size(), 1u);
    EXPECT_EQ(host.Needles[0].Band, c.Band);
    EXPECT_TRUE(host.Needles[0].BandChanged);
    EXPECT_EQ(tick.DrawnBand(0), c.Band);
}

INSTANTIATE_TEST_SUITE_P(Bands, UsageBandTable,
    // Halves round to the even neighbour: 49.5 and 50.5 to 50, 74.5 to 74, 75.5 to 76.
    testing::Values(BandCase{0, false, 1}, BandCase{49.4L, false, 1}, BandCase{49.5L, false, 2},
        BandCase{50.5L, false, 2}, BandCase{74.5L, false, 2}, BandCase{74.6L, false, 3}, BandCase{75.5L, false, 3},
        BandCase{100, false, 3}, BandCase{0, true, 1}, BandCase{60, true, 1}, BandCase{100, true, 1},
        BandCase{75.5L, true, 1}));

// Band 1 ends at 49, band 2 covers 50 to 74 and band 3 covers 75 to 100. Above 100 no band matches
// and the result is 0.
TEST(UsageBand, WholePercentLimits)
{
    GaugeSettings settings;
    settings.GrayHand = ChoiceOff;
    FakeHost host;
    FrameTick tick(settings, host);
    EXPECT_EQ(tick.UsageBand(49), 1);
    EXPECT_EQ(tick.UsageBand(50), 2);
    EXPECT_EQ(tick.UsageBand(74), 2);
    EXPECT_EQ(tick.UsageBand(75), 3);
    EXPECT_EQ(tick.UsageBand(100), 3);
    EXPECT_EQ(tick.UsageBand(101), 0);
}

struct TitleCase {
    std::vector<Percentage> Usage;
    long long Title;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << "usage";
    for (const Percentage u : c.Usage) *os << ' ' << static_cast<double>(u);
}

class TitleTable : public testing::TestWithParam<TitleCase> {};

// The title is the mean over the cores in both modes and goes out on the sampling frame, so one
// tick is enough: 10, 20, 30 and 41 average 25.25 and show 25.
TEST_P(TitleTable, MeanRoundedHalfToEven)
{
    const TitleCase& c = GetParam();
    for (const bool processorMode : {false, true}) {
        GaugeSettings settings;
        settings.FramesPerSecond = 10;
        settings.ProcessorMode = processorMode ? ChoiceOn : ChoiceOff;
        FakeHost host;
        FrameTick tick(settings, host);
        // Has to come before the first tick, which samples nothing while the cores are uncounted.
        // Counts outside 1 to 64 throw.
        tick.SetCoreCount(static_cast<int>(c.Usage.size()));
        for (std::size_t i = 0; i < c.Usage.size(); ++i) host.Usage[i] = c.Usage[i];
        tick.RunFrame();
        ASSERT_EQ(host.Titles.size(), 1u);
        EXPECT_EQ(host.Titles[0], c.Title) << "processor mode " << processorMode;
    }
}

// A single core at 12.5 tells half-to-even from half-up, which would show 13 instead of 12.
INSTANTIATE_TEST_SUITE_P(Title, TitleTable,
    testing::Values(TitleCase{{10, 20, 30, 41}, 25}, TitleCase{{12.5L}, 12}, TitleCase{{13.5L}, 14},
        TitleCase{{100, 100}, 100}, TitleCase{{0, 0, 0}, 0}));

// With one frame per cycle each tick samples and then draws entry 0 of the sample before. The
// second tick therefore puts the needle at 30 while the title already shows 80.
TEST_F(FrameTickTest, OneFramePerSecondSamplesEveryTickAndNeedleLagsTitle)
{
    Start(2, 1);
    Host.Usage[0] = 30;
    Tick.RunFrame();
    Host.Usage[0] = 80;
    Host.Usage[1] = 80;
    // Clear leaves Samples alone, so the count below covers both ticks.
    Host.Clear();
    Tick.RunFrame();
    EXPECT_EQ(Host.Samples, 2);
    EXPECT_EQ(Tick.FrameIndex(), 0);
    const auto drawn = Host.NeedlesOf(0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].Angle, 60 - 1.2f * 30);
    ASSERT_EQ(Host.Titles.size(), 1u);
    EXPECT_EQ(Host.Titles[0], 80);
}

class CycleTable : public testing::TestWithParam<int> {};

// From rest at 0, a jump to 100 makes step k = 100 * k / fps, which is 5 for k = 1 at 20 frames.
// The move takes fps drawings: fps - 1 in its own cycle and the last at the next sample.
TEST_P(CycleTable, UsesOneStepEntryPerFrame)
{
    const int fps = GetParam();
    GaugeSettings settings;
    settings.FramesPerSecond = static_cast<std::uint8_t>(fps);
    FakeHost host;
    FrameTick tick(settings, host);
    tick.SetCoreCount(1);
    host.Usage[0] = 0;
    tick.RunFrame();
    for (int k = 1; k < fps; ++k) tick.RunFrame();
    EXPECT_EQ(tick.FrameIndex(), 0);
    EXPECT_EQ(host.Samples, 1);

    host.Usage[0] = 100;
    tick.RunFrame();
    const StepTable& steps = tick.Steps(0);
    EXPECT_EQ(steps[0], 100);
    for (int k = 1; k < fps; ++k) EXPECT_NEAR(static_cast<double>(steps[k]), 100.0 * k / fps, 1e-9);
    // Entries beyond the cycle are never written.
    for (int k = fps; k < MaxFrames; ++k) EXPECT_EQ(steps[k], 0) << k;

    // Drops the first drawing at 0, so that the count below holds the move alone.
    host.Needles.clear();
    for (int k = 1; k < fps; ++k) tick.RunFrame();
    tick.RunFrame();  // next sampling tick arrives at 100
    ASSERT_EQ(host.Needles.size(), static_cast<std::size_t>(fps));
    EXPECT_FLOAT_EQ(host.Needles.back().Angle, -60.0f);
    EXPECT_EQ(host.Samples, 3);
}

INSTANTIATE_TEST_SUITE_P(Rates, CycleTable, testing::Values(2, 5, 10, 15, 20));

// The first frame draws 0 because the remembered value is -100. The other 29 frames find the value
// unchanged and ask for nothing.
TEST_F(FrameTickTest, IdleCoreIsNotRedrawnAfterTheFirstFrame)
{
    Start(3, 10);
    Ticks(30);
    for (int i = 0; i < 3; ++i) {
        const auto drawn = Host.NeedlesOf(i);
        ASSERT_EQ(drawn.size(), 1u) << i;
        EXPECT_FLOAT_EQ(drawn[0].Angle, 60.0f);
        EXPECT_TRUE(drawn[0].BandChanged);
    }
}

TEST_F(FrameTickTest, HandChangeRedrawsEveryNeedleOnceWithNewPictures)
{
    Start(2, 5);
    Settings.GrayHand = ChoiceOn;
    Host.Usage = {};
    Host.Usage[0] = 60;
    Host.Usage[1] = 60;
    // The load of 60 is sampled on the first tick and reached on the sixth, so the needles are at
    // rest before the lists are cleared.
    Ticks(10);
    Host.Clear();
    Ticks(5);
    ASSERT_TRUE(Host.Needles.empty());

    Settings.GrayHand = ChoiceOff;
    // The value stays at 60, so it is forgetting the bands that makes the next frame draw. In
    // color 60 lies in band 2, in gray it was band 1.
    Tick.ForgetDrawnBands();
    Ticks(5);
    ASSERT_EQ(Host.Needles.size(), 2u);
    for (const auto& n : Host.Needles) {
        EXPECT_EQ(n.Band, 2);
        EXPECT_TRUE(n.BandChanged);
    }

    // Back to gray redraws too, even though nothing else changed.
    Host.Clear();
    Settings.GrayHand = ChoiceOn;
    Tick.ForgetDrawnBands();
    Tick.RunFrame();
    ASSERT_EQ(Host.Needles.size(), 2u);
    EXPECT_EQ(Host.Needles[0].Band, 1);
}

// The mean of 20, 40, 60 and 80 is 50, which gauge 0 reaches on the third tick, the second one
// that samples. Upright is the angle for 50.
TEST_F(FrameTickTest, ProcessorModeDrivesOnlyGaugeZeroFromTheMean)
{
    Start(4, 2);
    Settings.ProcessorMode = ChoiceOn;
    Settings.ShowUsage = 1;
    Host.Usage = {};
    Host.Usage[0] = 20;
    Host.Usage[1] = 40;
    Host.Usage[2] = 60;
    Host.Usage[3] = 80;
    Ticks(2);
    Ticks(1);  // needle drawn at the previous mean
    for (const auto& n : Host.Needles) EXPECT_EQ(n.Core, 0);
    EXPECT_NEAR(Host.Needles.back().Angle, 0.0f, 1e-5);
    EXPECT_EQ(Tick.ProcessorSteps()[0], 50);
    // Per-core tables still follow their cores.
    EXPECT_EQ(Tick.Steps(3)[0], 80);

    // Two sampling ticks with four cores each. Processor mode erases the numbers even though
    // ShowUsage is on.
    ASSERT_EQ(Host.Readouts.size(), 8u);
    for (const auto& r : Host.Readouts) {
        EXPECT_TRUE(r.Erase);
        EXPECT_FALSE(r.Draw);
    }
}

struct ReadoutCase {
    const char* Name;
    int Cores;
    bool ShowUsage;
    bool ProcessorMode;
    bool Erase;
    bool Draw;
};

void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.Name; }

class ReadoutTable : public testing::TestWithParam<ReadoutCase> {};

// With several cores ShowUsage decides between drawing and erasing, and processor mode erases
// regardless. A single core gets neither, yet its call still goes out with the value 42.
TEST_P(ReadoutTable, SamplingTickDrawsOrErases)
{
    const ReadoutCase& c = GetParam();
    GaugeSettings settings;
    settings.FramesPerSecond = 5;
    settings.ShowUsage = c.ShowUsage ? 1 : 0;
    settings.ProcessorMode = c.ProcessorMode ? ChoiceOn : ChoiceOff;
    FakeHost host;
    FrameTick tick(settings, host);
    tick.SetCoreCount(c.Cores);
    host.Usage[0] = 42;
    for (int k = 0; k < 5; ++k) tick.RunFrame();
    // Only the sampling tick touches the faces, one bracket per core.
    ASSERT_EQ(host.Readouts.size(), static_cast<std::size_t>(c.Cores));
    EXPECT_EQ(host.Readouts[0].Erase, c.Erase);
    EXPECT_EQ(host.Readouts[0].Draw, c.Draw);
    EXPECT_EQ(host.Readouts[0].Value, 42);
}

INSTANTIATE_TEST_SUITE_P(Readout, ReadoutTable,
    testing::Values(ReadoutCase{"AllCoresShown", 4, true, false, false, true},
        ReadoutCase{"AllCoresHidden", 4, false, false, true, false},
        ReadoutCase{"SingleCoreNeverDraws", 1, true, false, false, false},
        ReadoutCase{"ProcessorModeErases", 4, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Face numbers change on sampling frames. At one frame per second that is each tick, so hiding
// them takes effect on the very next one.
TEST_F(FrameTickTest, HidingUsageErasesAtTheNextTickAtOneFramePerSecond)
{
    Start(2, 1);
    Settings.ShowUsage = 1;
    Tick.RunFrame();
    Settings.ShowUsage = 0;
    Host.Clear();
    Tick.RunFrame();
    ASSERT_EQ(Host.Readouts.size(), 2u);
    EXPECT_TRUE(Host.Readouts[0].Erase);
}

}  // namespace

// Whether the rest of a cycle is still is exactly whether running it would turn a needle: a
// timer may sleep through it only then. Checked at every frame, on a copy of the tick.
struct StillCase {
    const char* Name;
    int Fps;
    bool ProcessorMode;
    bool GrayHand;
    std::vector<std::array<Percentage, 2>> Loads;  // one per second, then held
};

void PrintTo(const StillCase& c, std::ostream* out) { *out << c.Name; }

class StillUntilSampleTable : public testing::TestWithParam<StillCase> {};

TEST_P(StillUntilSampleTable, SaysExactlyWhenTheRestOfTheCycleDrawsNothing)
{
    const StillCase& c = GetParam();
    GaugeSettings settings;
    settings.FramesPerSecond = static_cast<std::uint8_t>(c.Fps);
    settings.ProcessorMode = c.ProcessorMode ? ChoiceOn : ChoiceOff;
    settings.GrayHand = c.GrayHand ? ChoiceOn : ChoiceOff;
    FakeHost host;
    FrameTick tick(settings, host);
    tick.SetCoreCount(2);
    int stillFrames = 0, movingFrames = 0;
    for (int frame = 0; frame < 8 * c.Fps; ++frame) {
        if (tick.FrameIndex() == 0) {
            // Loads change just before a sampling frame, and the last entry is held: with five
            // entries, seconds 5 to 7 repeat the fifth.
            const auto& load =
                c.Loads[std::min<std::size_t>(static_cast<std::size_t>(frame / c.Fps), c.Loads.size() - 1)];
            host.Usage[0] = load[0];
            host.Usage[1] = load[1];
            EXPECT_FALSE(tick.StillUntilSample()) << "the next frame samples";
        } else {
            const bool still = tick.StillUntilSample();
            // The copy draws into the same host, so the lists are cleared before it runs and again
            // before the real frame. It stops at index 0, short of the next sample, and leaves the
            // position of the original as it was.
            FrameTick rest = tick;
            host.Clear();
            while (rest.FrameIndex() != 0) rest.RunFrame();
            EXPECT_EQ(still, host.Needles.empty()) << "frame " << frame;
            ++(still ? stillFrames : movingFrames);
        }
        host.Clear();
        tick.RunFrame();
    }
    // At one frame per second the index is 0 before each frame, so no frame there can count as
    // still.
    if (c.Fps > 1) EXPECT_GT(stillFrames, 0);
}

// ProcessorMode swaps 20 and 60 between the cores: both move, yet the mean stays 40 and gauge 0
// stands still. In AcrossTheBands 49.4 to 50.6 goes from band 1 to 2, while 74.6 to 75.2 moves
// within band 3.
INSTANTIATE_TEST_SUITE_P(Cases, StillUntilSampleTable,
    testing::Values(StillCase{"SteadyCores", 10, false, false, {{30, 80}}},
        StillCase{"OneCoreMoving", 20, false, false, {{30, 80}, {30, 80}, {30, 20}, {30, 20}, {30, 90}}},
        StillCase{"AcrossTheBands", 5, false, false, {{49.4L, 74.6L}, {50.6L, 75.2L}, {50.6L, 75.2L}}},
        StillCase{"GrayHandWithinOneBand", 15, false, true, {{10, 40}, {10, 45}, {10, 45}}},
        StillCase{"ProcessorMode", 10, true, false, {{20, 60}, {60, 20}, {10, 10}, {10, 10}}},
        StillCase{"OneFramePerSecond", 1, false, false, {{20, 60}, {20, 60}}}),
    [](const auto& info) { return std::string(info.param.Name); });
