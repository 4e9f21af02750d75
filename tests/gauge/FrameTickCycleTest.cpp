#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/gauge/FrameTickFixture.h"

// Resets, re-entry and failures of the frame tick.
namespace {
TEST_F(FrameTickTest, ResetDropsNeedlesToZeroThenClimbs)
{
    Start(1, 5);
    Settle(50, 5);
    Ticks(3);
    ASSERT_NE(Tick.FrameIndex(), 0);
    Host.Clear();

    const int samplesBefore = Host.Samples;
    Tick.ResetNeedleMotion();
    EXPECT_EQ(Tick.FrameIndex(), 0);
    EXPECT_EQ(Tick.DrawnValue(0), 50);
    Tick.RunFrame();
    EXPECT_EQ(Host.Samples, samplesBefore + 1);
    Ticks(4);
    const auto drawn = Host.NeedlesOf(0);
    const float angles[] = {60, 48, 36, 24, 12};
    ASSERT_EQ(drawn.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(drawn[k].Angle, angles[k]) << k;
}

TEST_F(FrameTickTest, NestedTickReturnsAtOnce)
{
    // A tick arriving while the sampler lets events through.
    class NestingHost : public FakeHost {
    public:
        FrameTick* Tick = nullptr;
        bool NestedBusy = false;
        int SampleCounters() override
        {
            NestedBusy = Tick->TickBusy();
            Tick->RunFrame();
            return FakeHost::SampleCounters();
        }
    } nesting;
    FrameTick outer(Settings, nesting);
    nesting.Tick = &outer;
    Settings.FramesPerSecond = 5;
    outer.SetCoreCount(2);
    outer.RunFrame();
    EXPECT_TRUE(nesting.NestedBusy);
    EXPECT_EQ(nesting.Samples, 1);
    EXPECT_EQ(outer.FrameIndex(), 1);
    EXPECT_FALSE(outer.TickBusy());
    EXPECT_EQ(nesting.Titles.size(), 1u);
}

TEST_F(FrameTickTest, FailingSampleIsReportedOnceAndRetriedEachCycle)
{
    Start(2, 5);
    Settle(40, 5);
    Host.Usage[0] = 90;
    Ticks(5);  // needle on its way: Steps now [90, 50, 60, 70, 80], drawn at 80
    Host.Clear();

    Host.FailuresLeft = 3;
    Host.Usage[0] = 30;
    Ticks(5);
    EXPECT_EQ(Host.Errors, std::vector<std::string>{"sampler down"});
    EXPECT_FALSE(Tick.TickBusy());
    EXPECT_EQ(Tick.FrameIndex(), 0);
    // The display stands still through the failed cycle, mid-motion needle included.
    EXPECT_TRUE(Host.Needles.empty());
    EXPECT_TRUE(Host.Readouts.empty());
    EXPECT_TRUE(Host.Titles.empty());
    EXPECT_EQ(Host.Samples, 3 + 1);

    Ticks(10);  // two more failing cycles, one sample each, still one report
    EXPECT_EQ(Host.Samples, 3 + 3);
    EXPECT_EQ(Host.Errors.size(), 1u);
    EXPECT_TRUE(Host.Needles.empty());

    Tick.RunFrame();  // succeeds: the needle moves on from the last good sample
    EXPECT_EQ(Host.Samples, 7);
    ASSERT_EQ(Host.Titles.size(), 1u);
    EXPECT_EQ(Host.Titles[0], 15);
    ASSERT_EQ(Host.Needles.size(), 1u);
    EXPECT_EQ(Tick.DrawnValue(0), 90);
    EXPECT_EQ(Tick.Steps(0)[0], 30);
    Ticks(4);
    EXPECT_EQ(Tick.DrawnValue(0), 42);

    // A new failure after a success is told again.
    Host.FailuresLeft = 1;
    Host.FailureText = "again";
    Tick.RunFrame();
    EXPECT_EQ(Host.Errors, (std::vector<std::string>{"sampler down", "again"}));
}

// Commands that wait for the sampling frame rely on failing cycles coming round to it too.
TEST_F(FrameTickTest, FailingCyclesStillComeRoundToTheSamplingFrame)
{
    Start(1, 10);
    Ticks(3);
    Host.FailuresLeft = 1000;
    Ticks(7);
    EXPECT_EQ(Tick.FrameIndex(), 0);
    EXPECT_FALSE(Tick.TickBusy());
    // A failed cycle runs its whole length and ends before the next sample.
    Ticks(1);
    EXPECT_EQ(Tick.FrameIndex(), 1);
    Ticks(9);
    EXPECT_EQ(Tick.FrameIndex(), 0);
    EXPECT_FALSE(Tick.TickBusy());
}

TEST(FrameTickSetup, FirstValuesAndCoreCountLimits)
{
    GaugeSettings settings;
    FakeHost host;
    FrameTick tick(settings, host);
    EXPECT_EQ(tick.DrawnValue(63), -100.0L);
    EXPECT_EQ(tick.DrawnBand(63), 99);
    EXPECT_EQ(tick.Steps(63)[19], 0);
    EXPECT_EQ(tick.FrameIndex(), 0);
    EXPECT_FALSE(tick.TickBusy());
    // Before the processors are counted a tick has nothing to show.
    tick.RunFrame();
    EXPECT_EQ(host.Samples, 0);

    for (const int bad : {0, -1, 65}) EXPECT_THROW(tick.SetCoreCount(bad), std::out_of_range) << bad;
    tick.SetCoreCount(64);
    tick.RunFrame();
    EXPECT_EQ(host.Needles.size(), 64u);
}

}  // namespace

namespace {

// Fails the first needle drawing it is asked for, as a drawing that runs out of memory would.
class FailingDrawHost : public FakeHost {
public:
    bool FailNext = false;
    void ShowNeedle(int core, float angle, int band, bool bandChanged) override
    {
        if (FailNext) {
            FailNext = false;
            throw std::runtime_error("drawing failed");
        }
        FakeHost::ShowNeedle(core, angle, band, bandChanged);
    }
};

TEST(FrameTickFailure, ADrawingThatFailsStillEndsItsFrame)
{
    GaugeSettings settings;
    settings.FramesPerSecond = 5;
    FailingDrawHost host;
    FrameTick tick(settings, host);
    tick.SetCoreCount(2);
    host.Usage[0] = 80;
    tick.RunFrame();
    tick.RunFrame();
    host.FailNext = true;
    EXPECT_THROW(tick.RunFrame(), std::runtime_error);
    EXPECT_FALSE(tick.TickBusy());
    EXPECT_EQ(tick.FrameIndex(), 3);
    // The next frame turns the needle again rather than returning at once.
    host.Needles.clear();
    tick.RunFrame();
    EXPECT_FALSE(host.Needles.empty());
    EXPECT_EQ(tick.FrameIndex(), 4);
}

}  // namespace
