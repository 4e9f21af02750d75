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
    rig.Storage->Keep(AtRate(fps));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetLoad({30.0, 30.0, 80.0, 0.0});
    rig.Tick(2 * fps);  // one cycle takes the load, the next brings the needles to it
    const int fires = rig.Fires;
    const int samples = rig.Cpu->Samples;
    const std::vector<int> figures = rig.Desktop.UsageFigures;
    const int draws = rig.Desktop.Gauges[2].NeedleDraws;

    rig.Tick(10 * fps);  // ten seconds

    EXPECT_EQ(rig.Cpu->Samples, samples + 10);
    EXPECT_EQ(rig.Desktop.UsageFigures, figures) << "an unchanged figure is not told again";
    EXPECT_LE(rig.Fires - fires, 10);
    EXPECT_EQ(rig.Desktop.Gauges[2].NeedleDraws, draws);
    EXPECT_EQ(rig.Desktop.Gauges[2].Angle, static_cast<float>(60.0L - 1.2L * 80.0L));
    EXPECT_EQ(rig.FrameIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SteadyLoad, ::testing::Values(1, 2, 5, 10, 15, 20));

TEST(Sleep, AChangedLoadWakesTheTimerForEveryFrameOfTheNextCycle)
{
    GadgetRig rig(2);
    rig.Storage->Keep(AtRate(10));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(20.0);
    rig.Tick(25);
    ASSERT_TRUE(rig.Behaviour().IsAsleep());
    rig.TickToCycleEnd();
    rig.Cpu->SetAllLoad(70.0);
    // The sample that sees the change comes when it would have: at the second's turn.
    const int samples = rig.Cpu->Samples;
    rig.Tick();
    EXPECT_EQ(rig.Cpu->Samples, samples + 1);
    EXPECT_EQ(rig.Desktop.UsageFigures.back(), 70);
    // The needle sets off towards it at once, one cycle behind the sample, and turns at every
    // frame of that cycle.
    const int fires = rig.Fires;
    const int draws = rig.Desktop.Gauges[0].NeedleDraws;
    rig.Tick(9);
    EXPECT_EQ(rig.Fires, fires + 9);
    EXPECT_EQ(rig.Desktop.Gauges[0].NeedleDraws, draws + 9);
    EXPECT_NEAR(rig.Desktop.Gauges[0].Angle, 60.0f - 1.2f * 65.0f, 0.01f);
    rig.Tick();
    EXPECT_EQ(rig.Desktop.Gauges[0].Angle, static_cast<float>(60.0L - 1.2L * 70.0L));
    EXPECT_TRUE(rig.Behaviour().IsAsleep());
}

TEST(Sleep, ACommandWhileAsleepWaitsForTheCycleEndAsItWouldTicking)
{
    // The same commands at the same moment: one gadget asleep, one with a needle moving.
    GadgetRig still(2), moving(2);
    for (GadgetRig* rig : {&still, &moving}) {
        ASSERT_EQ(rig->Start(), StartOutcome::Running);
        rig->Cpu->SetAllLoad(40.0);
        rig->Tick(20);
    }
    moving.Cpu->SetLoad({40.0, 90.0});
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
        EXPECT_EQ(rig->Desktop.Gauges[0].FaceRedraws, 0);
        rig->Tick();  // the cycle's last frame
        EXPECT_EQ(rig->Behaviour().WaitingSteps(), 0);
        EXPECT_EQ(rig->Desktop.Gauges[0].FaceRedraws, 1);
        EXPECT_EQ(rig->Desktop.TimerInterval, 50);
        const int samples = rig->Cpu->Samples;
        rig->Tick();
        EXPECT_EQ(rig->Cpu->Samples, samples + 1);
    }
}

TEST(Sleep, ANewHandColourWakesTheTimerAndShowsAtTheNextFrame)
{
    GadgetRig rig(2);
    rig.Storage->Keep(AtRate(10));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(60.0);
    rig.Tick(25);
    ASSERT_TRUE(rig.Behaviour().IsAsleep());
    ASSERT_EQ(rig.Desktop.Gauges[0].Band, 2);
    rig.Choose(MenuItem::GrayHand);
    rig.Tick();
    EXPECT_EQ(rig.Desktop.Gauges[0].Band, 1);
    EXPECT_EQ(rig.Desktop.Gauges[1].Band, 1);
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
    for (const GaugeRecord& g : desktop.Gauges) shown.push_back({g.Angle, g.Band, g.NumberShown, g.Number});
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
        rig->Storage->Keep(AtRate(c.Fps));
        ASSERT_EQ(rig->Start(), StartOutcome::Running);
        rig->Cpu->SetLoad({10.0, 55.0, 95.0});
        rig->Tick(c.Fps + 2);
    }
    hidden.Behaviour().SightChanged(WindowSight{.Minimised = true});
    const std::size_t from = hidden.Desktop.Log.size();
    const std::vector<int> figures = hidden.Desktop.UsageFigures;
    const int samples = hidden.Cpu->Samples;
    const int fires = hidden.Fires;
    const std::vector<std::vector<double>> loads = {{80.0, 5.0, 50.0}, {20.0, 100.0, 70.0}, {45.0, 45.0, 0.0}};
    for (int i = 0; i < c.TicksHidden; ++i) {
        for (GadgetRig* rig : {&hidden, &seen}) {
            rig->Cpu->SetLoad(loads[static_cast<std::size_t>(i / c.Fps) % loads.size()]);
            rig->Tick();
        }
    }
    EXPECT_EQ(hidden.Cpu->Samples, seen.Cpu->Samples);
    EXPECT_EQ(hidden.Desktop.UsageFigures, figures) << "the title's figure is held back too";
    // At most one wake-up a second, one for each sample.
    EXPECT_LE(hidden.Fires - fires, hidden.Cpu->Samples - samples);
    for (const std::string& call : hidden.Desktop.CallsSince(from)) {
        EXPECT_NE(call.rfind("ShowNeedle", 0), 0u) << call;
        EXPECT_NE(call.rfind("ShowUsageReadout", 0), 0u) << call;
        EXPECT_NE(call, "BeginFrame");
    }

    const std::size_t shownFrom = hidden.Desktop.Log.size();
    hidden.Behaviour().SightChanged(WindowSight{});
    EXPECT_EQ(ShownOf(hidden.Desktop), ShownOf(seen.Desktop));
    EXPECT_EQ(hidden.Desktop.UsageFigures.back(), seen.Desktop.UsageFigures.back());
    const std::vector<std::string> calls = hidden.Desktop.CallsSince(shownFrom);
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
            rig->Cpu->SetLoad(loads[static_cast<std::size_t>(i / c.Fps) % loads.size()]);
            rig->Tick();
        }
        ASSERT_EQ(ShownOf(hidden.Desktop), ShownOf(seen.Desktop)) << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Hidden,
    ::testing::Values(HiddenCase{"ForCyclesAndBackMidCycle", 10, 27}, HiddenCase{"BackJustBeforeASample", 20, 57},
        HiddenCase{"WithinOneCycle", 5, 2}, HiddenCase{"OneFramePerSecond", 1, 4}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Hidden, NothingIsDrawnAfterTheProgramEnds)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(50.0);
    rig.Tick(3);
    rig.Behaviour().SightChanged(WindowSight{.Shown = false});
    rig.Tick(5);
    rig.Choose(MenuItem::Exit);
    const std::size_t from = rig.Desktop.Log.size();
    rig.Behaviour().SightChanged(WindowSight{});
    EXPECT_EQ(rig.Desktop.CallsSince(from), std::vector<std::string>{});
}

}  // namespace

namespace {

struct SightCase {
    const char* Name;
    WindowSight Sight;
    bool PanelSeen;
    bool GaugesSeen;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.Name; }

class Sight : public ::testing::TestWithParam<SightCase> {};

// Each fact the front-ends report hides what it hides, and the figure a hidden panel missed shows
// once when it is seen again, however often the same news comes.
TEST_P(Sight, HoldsBackWhatNobodySeesAndShowsItOnceWhenSeenAgain)
{
    const SightCase& c = GetParam();
    GadgetRig rig(2);
    rig.Storage->Keep(AtRate(10));
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(20.0);
    rig.Tick(11);
    ASSERT_EQ(rig.Desktop.UsageFigures.back(), 20);

    rig.Behaviour().SightChanged(c.Sight);
    rig.Behaviour().SightChanged(c.Sight);
    EXPECT_EQ(rig.Behaviour().IsVisible(), c.GaugesSeen);
    const std::size_t from = rig.Desktop.Log.size();
    rig.Cpu->SetAllLoad(60.0);
    rig.Tick(20);
    const std::vector<std::string> calls = rig.Desktop.CallsSince(from);
    const auto told = [&](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
    EXPECT_EQ(told("ShowUsageFigure 60"), c.PanelSeen ? 1 : 0);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                  [](const std::string& call) { return call.rfind("ShowNeedle", 0) == 0; }) > 0,
        c.GaugesSeen);

    const std::size_t back = rig.Desktop.Log.size();
    rig.Behaviour().SightChanged(WindowSight{});
    rig.Behaviour().SightChanged(WindowSight{});
    rig.Tick(10);
    const std::vector<std::string> after = rig.Desktop.CallsSince(back);
    EXPECT_EQ(std::count(after.begin(), after.end(), "ShowUsageFigure 60"), c.PanelSeen ? 0 : 1);
    EXPECT_EQ(rig.Desktop.UsageFigures.back(), 60);
}

INSTANTIATE_TEST_SUITE_P(Facts, Sight,
    ::testing::Values(SightCase{"Seen", WindowSight{}, true, true},
        SightCase{"Hidden", WindowSight{.Shown = false}, false, false},
        SightCase{"Minimised", WindowSight{.Minimised = true}, false, false},
        SightCase{"Unexposed", WindowSight{.Exposed = false}, false, false},
        SightCase{"ScreenOff", WindowSight{.ScreenOff = true}, false, false},
        SightCase{"OnlyTheGaugesCovered", WindowSight{.GaugesCovered = true}, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
