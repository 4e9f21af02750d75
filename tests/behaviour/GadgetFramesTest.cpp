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
    rig.storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetLoad({50.4, 10.0});
    rig.Tick(10);  // the sampling tick takes 50.4, the cycle climbs towards it
    rig.Tick();    // the next sampling tick draws it
    const GaugeRecord& gauge = rig.desktop.gauges[0];
    // 50 % would be straight up, 0 degrees.
    EXPECT_EQ(gauge.angle, static_cast<float>(60.0L - 1.2L * 50.4L));
    EXPECT_NE(gauge.angle, 0.0f);
    // The colour band and the title take the rounded value.
    EXPECT_EQ(gauge.band, 2);
    EXPECT_EQ(rig.desktop.usageTexts.back(), "30");
}

TEST(Frames, AnIdleCoreIsNotRedrawnBetweenSamples)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetLoad({0.0, 60.0});
    rig.Tick(10);  // a whole cycle: core 1 moves towards 60
    rig.cpu->SetLoad({0.0, 20.0});
    rig.Tick();    // the next sampling tick: core 1 now heads back to 20

    const int idle = rig.desktop.gauges[0].needleDraws;
    const int busy = rig.desktop.gauges[1].needleDraws;
    rig.Tick(9);
    EXPECT_EQ(rig.desktop.gauges[0].needleDraws, idle);
    EXPECT_EQ(rig.desktop.gauges[1].needleDraws, busy + 9);
    EXPECT_EQ(rig.desktop.gauges[0].angle, 60.0f);
    EXPECT_NEAR(rig.desktop.gauges[1].angle, 60.0f - 1.2f * 24.0f, 0.01f);
}

TEST(Frames, AFailingSampleIsReportedOnceAndTheGaugesRecover)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->failure = "Cannot read /proc/stat: Input/output error";
    rig.cpu->SetAllLoad(80.0);
    rig.Tick(35);  // three and a half cycles, every sample failing
    const FakeDesktop& d = rig.desktop;
    EXPECT_EQ(d.errorReports, std::vector<std::string>{"Cannot read /proc/stat: Input/output error"});
    EXPECT_EQ(d.gauges[0].angle, 60.0f);
    EXPECT_EQ(rig.cpu->samples, 1 + 4);  // the baseline, then one attempt per cycle

    rig.cpu->failure.reset();
    rig.Tick(30);
    EXPECT_EQ(d.usageTexts.back(), "80");
    // 80 % is -36 degrees.
    EXPECT_NEAR(d.gauges[0].angle, -36.0f, 0.01f);
    EXPECT_EQ(d.errorReports.size(), 1u);

    // A new failure after a success is news again.
    rig.cpu->failure = "Cannot read /proc/stat: No such device";
    rig.Tick(20);
    ASSERT_EQ(d.errorReports.size(), 2u);
    EXPECT_EQ(d.errorReports.back(), "Cannot read /proc/stat: No such device");
}

// --- the waiting steps

TEST(WaitingSteps, MidCycleCommandsWaitAndRunInOrderWhenTheCycleEnds)
{
    GadgetRig rig(4);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(70.0);
    rig.Tick(3);
    const Gadget& gadget = rig.Behaviour();
    const FakeDesktop& d = rig.desktop;

    rig.Choose(MenuItem::Speed2);
    rig.Choose(MenuItem::ShowScale);
    rig.Choose(MenuItem::ProcessorUsage);
    rig.Choose(MenuItem::Speed20);
    EXPECT_EQ(gadget.WaitingSteps(), 4);
    EXPECT_EQ(d.MarkedIn(EntryOf(MenuItem::Speed20).Submenu), std::vector<MenuItem>{MenuItem::Speed20});

    rig.Tick(6);
    EXPECT_EQ(gadget.WaitingSteps(), 4);
    EXPECT_EQ(d.gauges[0].faceRedraws, 0);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 10);
    EXPECT_EQ(gadget.Motion().Steps(1)[0], 70.0L);

    const std::size_t lastTick = d.log.size();
    rig.Tick();  // the cycle's last frame
    EXPECT_EQ(gadget.WaitingSteps(), 0);
    // In the order chosen: the later rate wins.
    EXPECT_EQ(rig.Settings().FramesPerSecond, 20);
    EXPECT_EQ(d.timerInterval, 50);
    EXPECT_TRUE(d.timerRunning);
    EXPECT_EQ(rig.FrameIndex(), 0);
    for (const GaugeRecord& gauge : d.gauges) EXPECT_TRUE(gauge.withScale && gauge.faceRedraws == 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gadget.Motion().Steps(i)[0], 0.0L) << i;
    // All of it after the tick, none inside.
    EXPECT_TRUE(d.insideFrame.empty());
    const std::vector<std::string> calls = d.CallsSince(lastTick);
    const auto frameEnd = std::find(calls.begin(), calls.end(), "EndFrame");
    ASSERT_NE(frameEnd, calls.end());
    EXPECT_EQ(std::find(calls.begin(), frameEnd, "StopFrameTimer"), frameEnd);
    // And the next tick samples at the new rate.
    const int samples = rig.cpu->samples;
    rig.Tick();
    EXPECT_EQ(rig.cpu->samples, samples + 1);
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
    rig.storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(40.0);
    rig.Tick(GetParam().Ticks);
    ASSERT_EQ(rig.FrameIndex(), 0);

    rig.Choose(MenuItem::ShowScale);
    rig.Choose(MenuItem::ProcessorUsage);
    rig.Choose(MenuItem::Speed5);
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_EQ(rig.desktop.gauges[1].faceRedraws, 1);
    EXPECT_TRUE(rig.desktop.gauges[1].withScale);
    EXPECT_EQ(rig.Behaviour().Motion().Steps(1)[0], 0.0L);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 5);
    EXPECT_EQ(rig.desktop.timerInterval, 200);
    EXPECT_TRUE(rig.desktop.timerRunning);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepAtOnce,
                         ::testing::Values(AtOnceCase{"RightAfterTheStart", 10, 0},
                                           AtOnceCase{"AtTheEndOfACycle", 10, 10},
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

    const std::size_t atExit = rig.desktop.log.size();
    rig.Choose(MenuItem::Exit);
    rig.Tick(10);
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_FALSE(rig.desktop.timerRunning);
    for (const std::string& call : rig.desktop.CallsSince(atExit)) {
        EXPECT_NE(call.rfind("StartFrameTimer", 0), 0u) << call;
        EXPECT_NE(call.rfind("RedrawGaugeFace", 0), 0u) << call;
        EXPECT_NE(call, "BeginFrame");
    }
    // The scale was written as it was chosen; the end writes the rest.
    EXPECT_EQ(rig.storage->saves, 2);
    // The rate the menu showed as chosen is the one kept; the faces' change is simply not made.
    ASSERT_TRUE(rig.storage->file.has_value());
    EXPECT_EQ((*rig.storage->file)[4], 20);
    EXPECT_TRUE(rig.desktop.IsMarked(MenuItem::Speed20));
}

TEST(Frames, ADrawingThatFailsPartWayIsReportedAndTheGaugesGoOn)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(70.0);
    rig.Tick(3);
    rig.Choose(MenuItem::Speed20);
    rig.Choose(MenuItem::HideNumber);
    rig.desktop.failNextNeedle = "Out of memory";
    rig.Tick();
    EXPECT_EQ(rig.desktop.errorReports, std::vector<std::string>{"Out of memory"});
    // The failed frame still ended: the next tick draws again instead of returning at once.
    EXPECT_FALSE(rig.Behaviour().Motion().TickBusy());
    EXPECT_EQ(rig.FrameIndex(), 4);
    const int drawnBefore = rig.desktop.gauges[0].needleDraws;
    rig.Tick();
    EXPECT_EQ(rig.desktop.gauges[0].needleDraws, drawnBefore + 1);

    // The steps that waited for the cycle's end still run there.
    rig.TickToCycleEnd();
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 20);
    EXPECT_EQ(rig.desktop.timerInterval, 50);
    EXPECT_TRUE(rig.desktop.timerRunning);
    for (const GaugeRecord& gauge : rig.desktop.gauges) EXPECT_EQ(gauge.coreLabel, -1);
    EXPECT_TRUE(rig.desktop.insideFrame.empty());
}

}  // namespace
