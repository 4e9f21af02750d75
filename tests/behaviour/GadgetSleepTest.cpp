// The frame timer asleep between samples when nothing moves, and nothing drawn while nobody can
// see the gauges. A rig's tick is one frame interval on the fake clock; the timer fires only when
// due, so each firing is one wake-up of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

GaugeSettings AtRate(int fps)
{
    GaugeSettings saved;
    saved.FramesPerSecond = static_cast<std::uint8_t>(fps);
    saved.GrayHand = ChoiceOff;
    return saved;
}

class SteadyLoad : public ::testing::TestWithParam<int> {};

TEST_P(SteadyLoad, WakesOncePerSampleAndKeepsTheRhythm)
{
    const int fps = GetParam();
    GadgetRig rig(4);
    rig.storage->Keep(AtRate(fps));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetLoad({30.0, 30.0, 80.0, 0.0});
    rig.Tick(2 * fps);  // one cycle takes the load, the next brings the needles to it
    const int fires = rig.fires;
    const int samples = rig.cpu->samples;
    const std::size_t texts = rig.desktop.usageTexts.size();
    const int draws = rig.desktop.gauges[2].needleDraws;

    rig.Tick(10 * fps);  // ten seconds

    EXPECT_EQ(rig.cpu->samples, samples + 10);
    EXPECT_EQ(rig.desktop.usageTexts.size(), texts + 10);
    EXPECT_LE(rig.fires - fires, 10);
    EXPECT_EQ(rig.desktop.gauges[2].needleDraws, draws);
    EXPECT_EQ(rig.desktop.gauges[2].angle, static_cast<float>(60.0L - 1.2L * 80.0L));
    EXPECT_EQ(rig.FrameIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SteadyLoad, ::testing::Values(1, 2, 5, 10, 15, 20));

TEST(Sleep, AChangedLoadWakesTheTimerForEveryFrameOfTheNextCycle)
{
    GadgetRig rig(2);
    rig.storage->Keep(AtRate(10));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(20.0);
    rig.Tick(25);
    ASSERT_TRUE(rig.Behaviour().IsAsleep());
    rig.TickToCycleEnd();
    rig.cpu->SetAllLoad(70.0);
    // The sample that sees the change comes when it would have: at the second's turn.
    const int samples = rig.cpu->samples;
    rig.Tick();
    EXPECT_EQ(rig.cpu->samples, samples + 1);
    EXPECT_EQ(rig.desktop.usageTexts.back(), "70");
    // The needle sets off towards it at once, one cycle behind the sample, and turns at every
    // frame of that cycle.
    const int fires = rig.fires;
    const int draws = rig.desktop.gauges[0].needleDraws;
    rig.Tick(9);
    EXPECT_EQ(rig.fires, fires + 9);
    EXPECT_EQ(rig.desktop.gauges[0].needleDraws, draws + 9);
    EXPECT_NEAR(rig.desktop.gauges[0].angle, 60.0f - 1.2f * 65.0f, 0.01f);
    rig.Tick();
    EXPECT_EQ(rig.desktop.gauges[0].angle, static_cast<float>(60.0L - 1.2L * 70.0L));
    EXPECT_TRUE(rig.Behaviour().IsAsleep());
}

TEST(Sleep, ACommandWhileAsleepWaitsForTheCycleEndAsItWouldTicking)
{
    // The same commands at the same moment: one gadget asleep, one with a needle moving.
    GadgetRig still(2), moving(2);
    for (GadgetRig* rig : {&still, &moving}) {
        ASSERT_EQ(rig->Start(), StartOutcome::Running);
        rig->cpu->SetAllLoad(40.0);
        rig->Tick(20);
    }
    moving.cpu->SetLoad({40.0, 90.0});
    still.Tick(4);
    moving.Tick(4);
    ASSERT_TRUE(still.Behaviour().IsAsleep());
    ASSERT_FALSE(moving.Behaviour().IsAsleep());
    for (GadgetRig* rig : {&still, &moving}) {
        rig->Choose(MenuItem::ShowScale);
        rig->Choose(MenuItem::Speed20);
        EXPECT_EQ(rig->FrameIndex(), 4);
        EXPECT_EQ(rig->Behaviour().WaitingSteps(), 2);
        rig->Tick(5);
        EXPECT_EQ(rig->Behaviour().WaitingSteps(), 2);
        EXPECT_EQ(rig->desktop.gauges[0].faceRedraws, 0);
        rig->Tick();  // the cycle's last frame
        EXPECT_EQ(rig->Behaviour().WaitingSteps(), 0);
        EXPECT_EQ(rig->desktop.gauges[0].faceRedraws, 1);
        EXPECT_EQ(rig->desktop.timerInterval, 50);
        const int samples = rig->cpu->samples;
        rig->Tick();
        EXPECT_EQ(rig->cpu->samples, samples + 1);
    }
}

TEST(Sleep, ANewHandColourWakesTheTimerAndShowsAtTheNextFrame)
{
    GadgetRig rig(2);
    rig.storage->Keep(AtRate(10));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(60.0);
    rig.Tick(25);
    ASSERT_TRUE(rig.Behaviour().IsAsleep());
    ASSERT_EQ(rig.desktop.gauges[0].band, 2);
    rig.Choose(MenuItem::GrayHand);
    rig.Tick();
    EXPECT_EQ(rig.desktop.gauges[0].band, 1);
    EXPECT_EQ(rig.desktop.gauges[1].band, 1);
}

// What the desktop shows of each gauge.
struct Shown {
    float Angle;
    int Band;
    bool NumberShown;
    Percentage Number;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> ShownOf(const FakeDesktop& desktop)
{
    std::vector<Shown> shown;
    for (const GaugeRecord& g : desktop.gauges) shown.push_back({g.angle, g.band, g.numberShown, g.number});
    return shown;
}

void PrintTo(const Shown& s, std::ostream* out)
{
    *out << "{" << s.Angle << ", band " << s.Band << ", " << (s.NumberShown ? "number " : "no number ")
         << static_cast<double>(s.Number) << "}";
}

struct HiddenCase {
    const char* Name;
    int Fps;
    int TicksHidden;  // from a cycle's third frame
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.Name; }

class Hidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(Hidden, SamplesOnDrawsNothingAndShowsTheGaugesAsTheyStandWhenSeenAgain)
{
    const HiddenCase& c = GetParam();
    // A twin in sight all along, fed the same loads, shows what the hidden one must show at the end.
    GadgetRig hidden(3), seen(3);
    for (GadgetRig* rig : {&hidden, &seen}) {
        rig->storage->Keep(AtRate(c.Fps));
        ASSERT_EQ(rig->Start(), StartOutcome::Running);
        rig->cpu->SetLoad({10.0, 55.0, 95.0});
        rig->Tick(c.Fps + 2);
    }
    hidden.Behaviour().VisibilityChanged(false);
    const std::size_t from = hidden.desktop.log.size();
    const int samples = hidden.cpu->samples;
    const int fires = hidden.fires;
    const std::vector<std::vector<double>> loads = {{80.0, 5.0, 50.0}, {20.0, 100.0, 70.0}, {45.0, 45.0, 0.0}};
    for (int i = 0; i < c.TicksHidden; ++i) {
        for (GadgetRig* rig : {&hidden, &seen}) {
            rig->cpu->SetLoad(loads[static_cast<std::size_t>(i / c.Fps) % loads.size()]);
            rig->Tick();
        }
    }
    EXPECT_EQ(hidden.cpu->samples, seen.cpu->samples);
    EXPECT_EQ(hidden.desktop.usageTexts, seen.desktop.usageTexts);
    // At most one wake-up a second, one for each sample.
    EXPECT_LE(hidden.fires - fires, hidden.cpu->samples - samples);
    for (const std::string& call : hidden.desktop.CallsSince(from)) {
        EXPECT_NE(call.rfind("ShowNeedle", 0), 0u) << call;
        EXPECT_NE(call.rfind("ShowUsageReadout", 0), 0u) << call;
        EXPECT_NE(call, "BeginFrame");
    }

    const std::size_t shownFrom = hidden.desktop.log.size();
    hidden.Behaviour().VisibilityChanged(true);
    EXPECT_EQ(ShownOf(hidden.desktop), ShownOf(seen.desktop));
    const std::vector<std::string> calls = hidden.desktop.CallsSince(shownFrom);
    // All of them in one frame.
    const auto begin = std::find(calls.begin(), calls.end(), "BeginFrame");
    ASSERT_NE(begin, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BeginFrame"), 1);
    EXPECT_EQ(std::find(calls.begin(), begin, "ShowNeedle 0"), begin);
    const auto end = std::find(begin, calls.end(), "EndFrame");
    ASSERT_NE(end, calls.end());
    EXPECT_EQ(std::find(end, calls.end(), "ShowNeedle 0"), calls.end());
    // And from there on the two go on alike.
    for (int i = 0; i < 2 * c.Fps + 3; ++i) {
        for (GadgetRig* rig : {&hidden, &seen}) {
            rig->cpu->SetLoad(loads[static_cast<std::size_t>(i / c.Fps) % loads.size()]);
            rig->Tick();
        }
        ASSERT_EQ(ShownOf(hidden.desktop), ShownOf(seen.desktop)) << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Hidden,
                         ::testing::Values(HiddenCase{"ForCyclesAndBackMidCycle", 10, 27},
                                           HiddenCase{"BackJustBeforeASample", 20, 57},
                                           HiddenCase{"WithinOneCycle", 5, 2},
                                           HiddenCase{"OneFramePerSecond", 1, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Hidden, NothingIsDrawnAfterTheProgramEnds)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.cpu->SetAllLoad(50.0);
    rig.Tick(3);
    rig.Behaviour().VisibilityChanged(false);
    rig.Tick(5);
    rig.Choose(MenuItem::Exit);
    const std::size_t from = rig.desktop.log.size();
    rig.Behaviour().VisibilityChanged(true);
    EXPECT_EQ(rig.desktop.CallsSince(from), std::vector<std::string>{});
}

}  // namespace
