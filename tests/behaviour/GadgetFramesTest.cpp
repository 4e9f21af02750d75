// The frame tick as the gadget drives it, and the steps of commands that wait for the next
// sampling frame: they run where a cycle ends, in order, never inside a tick, and are dropped
// by the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

TEST(Frames, TheNeedleTurnsToTheExactPercentageNotTheRoundedOne)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.GrayHand = ChoiceOff;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetLoad({50.4, 10.0});
    rig.Tick(10);  // the sampling tick takes 50.4, the cycle climbs towards it
    rig.Tick();    // the next sampling tick draws it
    const GaugeRecord& gauge = rig.Desktop.Gauges[0];
    // 50 % would be straight up, 0 degrees.
    EXPECT_EQ(gauge.Angle, static_cast<float>(60.0L - 1.2L * 50.4L));
    EXPECT_NE(gauge.Angle, 0.0f);
    // The colour band and the title take the rounded value.
    EXPECT_EQ(gauge.Band, 2);
    EXPECT_EQ(rig.Desktop.UsageFigures.back(), 30);
}

TEST(Frames, AnIdleCoreIsNotRedrawnBetweenSamples)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetLoad({0.0, 60.0});
    rig.Tick(10);  // a whole cycle: core 1 moves towards 60
    rig.Cpu->SetLoad({0.0, 20.0});
    rig.Tick();  // the next sampling tick: core 1 now heads back to 20

    const int idle = rig.Desktop.Gauges[0].NeedleDraws;
    const int busy = rig.Desktop.Gauges[1].NeedleDraws;
    rig.Tick(9);
    EXPECT_EQ(rig.Desktop.Gauges[0].NeedleDraws, idle);
    EXPECT_EQ(rig.Desktop.Gauges[1].NeedleDraws, busy + 9);
    EXPECT_EQ(rig.Desktop.Gauges[0].Angle, 60.0f);
    EXPECT_NEAR(rig.Desktop.Gauges[1].Angle, 60.0f - 1.2f * 24.0f, 0.01f);
}

TEST(Frames, AFailingSampleIsReportedOnceAndTheGaugesRecover)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->Failure = "Cannot read /proc/stat: Input/output error";
    rig.Cpu->SetAllLoad(80.0);
    rig.Tick(35);  // three and a half cycles, every sample failing
    const FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.ErrorReports, std::vector<std::string>{"Cannot read /proc/stat: Input/output error"});
    EXPECT_EQ(d.Gauges[0].Angle, 60.0f);
    EXPECT_EQ(rig.Cpu->Samples, 1 + 4);  // the baseline, then one attempt per cycle

    rig.Cpu->Failure.reset();
    rig.Tick(30);
    EXPECT_EQ(d.UsageFigures.back(), 80);
    // 80 % is -36 degrees.
    EXPECT_NEAR(d.Gauges[0].Angle, -36.0f, 0.01f);
    EXPECT_EQ(d.ErrorReports.size(), 1u);

    // A new failure after a success is news again.
    rig.Cpu->Failure = "Cannot read /proc/stat: No such device";
    rig.Tick(20);
    ASSERT_EQ(d.ErrorReports.size(), 2u);
    EXPECT_EQ(d.ErrorReports.back(), "Cannot read /proc/stat: No such device");
}

// --- the waiting steps

TEST(WaitingSteps, MidCycleCommandsWaitAndRunInOrderWhenTheCycleEnds)
{
    GadgetRig rig(4);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(70.0);
    rig.Tick(3);
    const Gadget& gadget = rig.Behaviour();
    const FakeDesktop& d = rig.Desktop;

    rig.Choose(MenuItem::Speed2);
    rig.Choose(MenuItem::ShowScale);
    rig.Choose(MenuItem::ProcessorUsage);
    rig.Choose(MenuItem::Speed20);
    EXPECT_EQ(gadget.WaitingSteps(), 4);
    EXPECT_EQ(d.MarkedIn(EntryOf(MenuItem::Speed20).Submenu), std::vector<MenuItem>{MenuItem::Speed20});

    rig.Tick(6);
    EXPECT_EQ(gadget.WaitingSteps(), 4);
    EXPECT_EQ(d.Gauges[0].FaceRedraws, 0);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 10);
    EXPECT_EQ(gadget.Motion().Steps(1)[0], 70.0L);

    const std::size_t lastTick = d.Log.size();
    rig.Tick();  // the cycle's last frame
    EXPECT_EQ(gadget.WaitingSteps(), 0);
    // In the order chosen: the later rate wins.
    EXPECT_EQ(rig.Settings().FramesPerSecond, 20);
    EXPECT_EQ(d.TimerInterval, 50);
    EXPECT_TRUE(d.TimerRunning);
    EXPECT_EQ(rig.FrameIndex(), 0);
    for (const GaugeRecord& gauge : d.Gauges) EXPECT_TRUE(gauge.WithScale && gauge.FaceRedraws == 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gadget.Motion().Steps(i)[0], 0.0L) << i;
    // All of it after the tick, none inside.
    EXPECT_TRUE(d.InsideFrame.empty());
    const std::vector<std::string> calls = d.CallsSince(lastTick);
    const auto frameEnd = std::find(calls.begin(), calls.end(), "EndFrame");
    ASSERT_NE(frameEnd, calls.end());
    EXPECT_EQ(std::find(calls.begin(), frameEnd, "StopFrameTimer"), frameEnd);
    // And the next tick samples at the new rate.
    const int samples = rig.Cpu->Samples;
    rig.Tick();
    EXPECT_EQ(rig.Cpu->Samples, samples + 1);
}

struct AtOnceCase {
    const char* Name;
    int Fps;
    int Ticks;  // before the command
};

void PrintTo(const AtOnceCase& c, std::ostream* out) { *out << c.Name; }

class StepAtOnce : public ::testing::TestWithParam<AtOnceCase> {};

TEST_P(StepAtOnce, WhenTheNextTickSamplesAnyway)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.FramesPerSecond = static_cast<std::uint8_t>(GetParam().Fps);
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(40.0);
    rig.Tick(GetParam().Ticks);
    ASSERT_EQ(rig.FrameIndex(), 0);

    rig.Choose(MenuItem::ShowScale);
    rig.Choose(MenuItem::ProcessorUsage);
    rig.Choose(MenuItem::Speed5);
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_EQ(rig.Desktop.Gauges[1].FaceRedraws, 1);
    EXPECT_TRUE(rig.Desktop.Gauges[1].WithScale);
    EXPECT_EQ(rig.Behaviour().Motion().Steps(1)[0], 0.0L);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 5);
    EXPECT_EQ(rig.Desktop.TimerInterval, 200);
    EXPECT_TRUE(rig.Desktop.TimerRunning);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepAtOnce,
    ::testing::Values(AtOnceCase{"RightAfterTheStart", 10, 0}, AtOnceCase{"AtTheEndOfACycle", 10, 10},
        AtOnceCase{"OneFramePerSecond", 1, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WaitingSteps, ExitDropsThem)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Tick(3);
    rig.Choose(MenuItem::ShowScale);
    rig.Choose(MenuItem::Speed20);
    ASSERT_EQ(rig.Behaviour().WaitingSteps(), 2);

    const std::size_t atExit = rig.Desktop.Log.size();
    rig.Choose(MenuItem::Exit);
    rig.Tick(10);
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_FALSE(rig.Desktop.TimerRunning);
    for (const std::string& call : rig.Desktop.CallsSince(atExit)) {
        EXPECT_NE(call.rfind("StartFrameTimer", 0), 0u) << call;
        EXPECT_NE(call.rfind("RedrawGaugeFace", 0), 0u) << call;
        EXPECT_NE(call, "BeginFrame");
    }
    // The scale was written as it was chosen; the end writes the rest.
    EXPECT_EQ(rig.Storage->Saves, 2);
    // The rate the menu showed as chosen is the one kept; the faces' change is simply not made.
    ASSERT_TRUE(rig.Storage->File.has_value());
    EXPECT_EQ((*rig.Storage->File)[4], 20);
    EXPECT_TRUE(rig.Desktop.IsMarked(MenuItem::Speed20));
}

TEST(Frames, ADrawingThatFailsPartWayIsReportedAndTheGaugesGoOn)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(70.0);
    rig.Tick(3);
    rig.Choose(MenuItem::Speed20);
    rig.Choose(MenuItem::HideNumber);
    rig.Desktop.FailNextNeedle = "Out of memory";
    rig.Tick();
    EXPECT_EQ(rig.Desktop.ErrorReports, std::vector<std::string>{"Out of memory"});
    // The failed frame still ended: the next tick draws again instead of returning at once.
    EXPECT_FALSE(rig.Behaviour().Motion().TickBusy());
    EXPECT_EQ(rig.FrameIndex(), 4);
    const int drawnBefore = rig.Desktop.Gauges[0].NeedleDraws;
    rig.Tick();
    EXPECT_EQ(rig.Desktop.Gauges[0].NeedleDraws, drawnBefore + 1);

    // The steps that waited for the cycle's end still run there.
    rig.TickToCycleEnd();
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 20);
    EXPECT_EQ(rig.Desktop.TimerInterval, 50);
    EXPECT_TRUE(rig.Desktop.TimerRunning);
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) EXPECT_EQ(gauge.CoreLabel, -1);
    EXPECT_TRUE(rig.Desktop.InsideFrame.empty());
}

}  // namespace
