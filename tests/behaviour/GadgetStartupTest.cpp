// The start-up: the saved settings reaching the menu, the window and the timer, where the window
// goes, what the gauges are built with, and the starts that cannot run the gauges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

using Items = std::vector<MenuItem>;

struct FirstStartCase {
    int Cores;
    const char* CoreCaption;
};

void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.Cores << " cores"; }

class FirstStart : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStart, EveryMarkAtItsDefaultAndTheWindowCentredOnThePrimaryMonitor)
{
    const int cores = GetParam().Cores;
    GadgetRig rig(cores);
    // A second monitor to the right: centring is on the primary monitor, not across the seam.
    rig.Desktop.MonitorSetup = MonitorSet{{PixelRect{0, 0, 1920, 1080}, PixelRect{1920, 0, 1920, 1080}}, 0};
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const FakeDesktop& d = rig.Desktop;

    EXPECT_EQ(rig.MarkedItems(),
        (Items{MenuItem::Columns, MenuItem::Normal, MenuItem::AllCoreUsage, MenuItem::HideScale, MenuItem::GrayHand,
            MenuItem::ShowNumber, MenuItem::HideUsage, MenuItem::Speed10, MenuItem::Opacity100, MenuItem::StayOnTop}));
    EXPECT_EQ(d.Caption(MenuItem::AllCoreUsage), GetParam().CoreCaption);
    EXPECT_EQ(d.Opacity, 255);
    EXPECT_EQ(d.StayOnTop, true);
    EXPECT_GE(d.Foregrounds, 1);
    EXPECT_EQ(d.Shows, 1);
    EXPECT_EQ(d.Window.Left, (1920 - d.Window.Width) / 2);
    EXPECT_EQ(d.Window.Top, (1080 - d.Window.Height) / 2);
    EXPECT_TRUE(d.TimerRunning);
    EXPECT_EQ(d.TimerInterval, 100);

    ASSERT_EQ(static_cast<int>(d.Gauges.size()), cores);
    for (int i = 0; i < cores; ++i) {
        const GaugeRecord& gauge = d.Gauges[static_cast<std::size_t>(i)];
        EXPECT_EQ(gauge.Builds, 1) << i;
        EXPECT_FALSE(gauge.WithScale) << i;
        EXPECT_EQ(gauge.CoreLabel, i);
        EXPECT_TRUE(gauge.Placed) << i;
    }
    // Nothing is written before the program ends, and nothing went wrong.
    EXPECT_EQ(rig.Storage->Saves, 0);
    EXPECT_TRUE(d.ErrorReports.empty());
    EXPECT_TRUE(d.ErrorDialogs.empty());
    EXPECT_EQ(d.Beeps, 0);
    EXPECT_EQ(d.Quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Cores, FirstStart,
    ::testing::Values(FirstStartCase{1, "1 Core Usage"}, FirstStartCase{8, "8 Cores Usage"}),
    [](const auto& info) { return "Cores" + std::to_string(info.param.Cores); });

TEST(Startup, SavedChoicesReachTheMenuTheWindowAndTheTimer)
{
    GadgetRig rig(4);
    GaugeSettings saved;
    saved.LayoutRows = ChoiceOn;
    saved.Opacity = 128;
    saved.StayOnTop = 0;
    saved.FramesPerSecond = 20;
    saved.GrayHand = ChoiceOff;
    saved.SmallSize = ChoiceOn;
    saved.ProcessorMode = ChoiceOn;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    saved.ShowNumber = 0;
    saved.ShowScale = 1;
    saved.ShowUsage = 1;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const FakeDesktop& d = rig.Desktop;

    EXPECT_EQ(rig.MarkedItems(),
        (Items{MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::ShowScale, MenuItem::ColorHand,
            MenuItem::HideNumber, MenuItem::ShowUsage, MenuItem::Speed20, MenuItem::Opacity50}));
    EXPECT_EQ(d.Opacity, 128);
    EXPECT_EQ(d.StayOnTop, false);
    EXPECT_EQ(d.Foregrounds, 0);
    EXPECT_EQ(d.TimerInterval, 50);
    // One small gauge for the whole processor, at the saved corner.
    EXPECT_EQ(d.Window, (PixelRect{100, 200, 115, 110}));
    ASSERT_EQ(d.Gauges.size(), 4u);
    EXPECT_EQ(d.Gauges[0].Cell, (PixelRect{0, 0, 115, 85}));
    EXPECT_EQ(d.Gauges[0].Scale, 0.5);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(d.Gauges[i].WithScale) << i;
        EXPECT_EQ(d.Gauges[i].CoreLabel, -1) << i;
        // The views not on show lie outside the window.
        if (i > 0) {
            EXPECT_GE(d.Gauges[i].Cell.Left, d.Window.Width) << i;
        }
    }
}

// A fresh face carries the number 0 only where a face shows usage numbers at all.
struct StartingNumberCase {
    const char* Name;
    int Cores;
    bool ShowUsage;
    bool ProcessorMode;
    bool Number;
};

void PrintTo(const StartingNumberCase& c, std::ostream* out) { *out << c.Name; }

class StartingUsageNumber : public ::testing::TestWithParam<StartingNumberCase> {};

TEST_P(StartingUsageNumber, OnlyOnTheFacesOfSeveralCores)
{
    const StartingNumberCase& c = GetParam();
    GadgetRig rig(c.Cores);
    GaugeSettings saved;
    saved.ShowUsage = c.ShowUsage ? 1 : 0;
    saved.ProcessorMode = c.ProcessorMode ? ChoiceOn : ChoiceOff;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) EXPECT_EQ(gauge.StartingUsage, c.Number);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartingUsageNumber,
    ::testing::Values(StartingNumberCase{"TwoCoresShown", 2, true, false, true},
        StartingNumberCase{"TwoCoresHidden", 2, false, false, false},
        StartingNumberCase{"LoneCore", 1, true, false, false},
        StartingNumberCase{"ProcessorUsage", 2, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// What the start-up does with a saved corner: a 1920 x 1080 primary monitor and a taller one to
// its right, from its top edge.
struct PlacementCase {
    const char* Name;
    int left, Top;
    bool Centred;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.Name; }

class StartupPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StartupPlacement, SavedCornerOnTheScreenOrCentred)
{
    const PlacementCase& c = GetParam();
    GadgetRig rig(2);
    rig.Desktop.MonitorSetup = MonitorSet{{PixelRect{0, 0, 1920, 1080}, PixelRect{1920, 0, 1080, 1200}}, 0};
    GaugeSettings saved;
    saved.WindowLeft = c.left;
    saved.WindowTop = c.Top;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const PixelRect& window = rig.Desktop.Window;
    if (c.Centred) {
        EXPECT_EQ(window.Left, (1920 - window.Width) / 2);
        EXPECT_EQ(window.Top, (1080 - window.Height) / 2);
    } else {
        EXPECT_EQ(window.Left, c.left);
        EXPECT_EQ(window.Top, c.Top);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, StartupPlacement,
    ::testing::Values(PlacementCase{"Unset", -1, -1, true}, PlacementCase{"LeftUnsetOnly", -1, 300, true},
        PlacementCase{"OnTheSecondMonitor", 1920, 0, false}, PlacementCase{"RightOfTheSecondMonitor", 3000, 0, true},
        PlacementCase{"TopAtScreenHeight", 0, 1080, true}, PlacementCase{"LastColumnOfTheScreen", 1919, 0, false},
        PlacementCase{"Ordinary", 100, 200, false}, PlacementCase{"Origin", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Startup, TheFrameTimerRunsOnlyOnceTheWindowIsOnShow)
{
    GadgetRig rig(3);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const std::vector<std::string>& log = rig.Desktop.Log;

    // Replays the timer through the calls: it must be stopped while the gauges are made and
    // placed, through the pause and when the window shows.
    bool running = false;
    bool shown = false;
    bool paused = false;
    for (const std::string& call : log) {
        if (call.rfind("StartFrameTimer", 0) == 0) running = true;
        if (call == "StopFrameTimer") running = false;
        const bool gaugeWork =
            call.rfind("CreateGauges", 0) == 0 || call.rfind("BuildGauge", 0) == 0 || call.rfind("PlaceGauge", 0) == 0;
        if (gaugeWork || call.rfind("Pause", 0) == 0 || call == "ShowWindow") {
            EXPECT_FALSE(running) << call;
        }
        if (call.rfind("Pause", 0) == 0) paused = !shown;
        if (call == "ShowWindow") shown = true;
    }
    EXPECT_TRUE(paused) << "the window shows after the start-up's pause";
    EXPECT_EQ(rig.Desktop.Pauses, std::vector<int>{1000});
    EXPECT_EQ(log.back(), "StartFrameTimer 100");
    // The baseline is the only sample so far: no tick ran during the start-up.
    EXPECT_EQ(rig.Cpu->Samples, 1);
    EXPECT_EQ(rig.Desktop.Frames, 0);
}

TEST(Startup, AutoRunEntryFollowsTheSavedSetting)
{
    for (const bool setting : {false, true}) {
        for (const bool entryBefore : {false, true}) {
            SCOPED_TRACE(std::string(setting ? "on" : "off") + (entryBefore ? ", an entry left" : ", no entry"));
            GadgetRig rig(2);
            GaugeSettings saved;
            saved.AutoRunEnabled = setting ? 1 : 0;
            rig.Storage->Keep(saved);
            if (entryBefore) rig.Autostart->Write(EntryPlace::ThisUser, "/old/place/sorvane");
            ASSERT_EQ(rig.Start(), StartOutcome::Running);
            EXPECT_EQ(rig.Autostart->UserEntry().has_value(), setting);
            if (setting && !entryBefore) {
                EXPECT_EQ(rig.Autostart->UserEntry(), TestProgramPath);
            }
            EXPECT_EQ(rig.Desktop.IsMarked(MenuItem::AutoRun), setting);
        }
    }
}

// --- starts that cannot run the gauges

TEST(StartupFailure, NoDocumentsFolderEndsTheProgramWithoutTouchingTheSettings)
{
    GadgetRig rig(4);
    rig.Storage->NoFolderText = "There is no documents folder";
    EXPECT_EQ(rig.Start(), StartOutcome::Ending);
    const FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.ErrorDialogs, std::vector<std::string>{"There is no documents folder"});
    EXPECT_EQ(d.Quits, 1);
    // The user has read why before the program goes.
    EXPECT_EQ(d.Log.back(), "Quit");
    EXPECT_EQ(rig.Storage->Loads, 0);
    EXPECT_EQ(rig.Storage->Saves, 0);
    EXPECT_EQ(d.Shows, 0);
    EXPECT_TRUE(d.Gauges.empty());
    EXPECT_FALSE(d.TimerRunning);
    EXPECT_TRUE(d.ErrorReports.empty());

    // The session's end may ask to close before the program has gone: still nothing is saved.
    rig.Behaviour().CloseRequested(CloseReason::SessionEnd);
    EXPECT_EQ(rig.Storage->Saves, 0);
    EXPECT_EQ(d.Quits, 1);
}

struct FailedBaselineCase {
    const char* Name;
    bool ConnectionFails;
    const char* Report;
};

void PrintTo(const FailedBaselineCase& c, std::ostream* out) { *out << c.Name; }

class FailedBaseline : public ::testing::TestWithParam<FailedBaselineCase> {};

TEST_P(FailedBaseline, LeavesTheDesignedWindowWithAWorkingMenuAndExitSaves)
{
    GadgetRig rig(4);
    GaugeSettings saved;
    saved.Opacity = 77;
    saved.FramesPerSecond = 5;
    saved.WindowLeft = 300;
    saved.WindowTop = 400;
    rig.Storage->Keep(saved);
    rig.CounterConnectionFails = GetParam().ConnectionFails;
    if (!GetParam().ConnectionFails) rig.Cpu->Failure = GetParam().Report;
    EXPECT_EQ(rig.Start(), StartOutcome::NoGauges);
    FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.ErrorReports, std::vector<std::string>{GetParam().Report});
    EXPECT_EQ(d.Shows, 1);
    EXPECT_EQ(d.Quits, 0);
    // Nothing of the settings was applied: the window keeps its first layout, the caption keeps its
    // first text, no mark is set and the timer never ran.
    EXPECT_EQ(d.Window, (PixelRect{0, 0, 577, 532}));
    EXPECT_EQ(d.Caption(MenuItem::AllCoreUsage), "All Core Usage");
    EXPECT_TRUE(rig.MarkedItems().empty());
    EXPECT_TRUE(d.Gauges.empty());
    EXPECT_FALSE(d.TimerRunning);
    EXPECT_EQ(d.Opacity, std::nullopt);

    // The choice already in force changes nothing, not even the unset mark.
    rig.Choose(MenuItem::Columns);
    EXPECT_FALSE(d.IsMarked(MenuItem::Columns));
    // The other commands take their settings without gauges to act on.
    for (MenuItem item : {MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::ShowScale,
             MenuItem::HideNumber, MenuItem::ColorHand, MenuItem::Speed20, MenuItem::Opacity50})
        rig.Choose(item);
    rig.Tick(3);
    EXPECT_TRUE(d.IsMarked(MenuItem::Rows));
    EXPECT_TRUE(d.IsMarked(MenuItem::Speed20));
    EXPECT_EQ(d.Layouts, 0);
    EXPECT_EQ(d.GaugeSets, 0);
    EXPECT_EQ(d.Count("PlaceGauge") + d.Count("RedrawGaugeFace") + d.Count("BeginFrame"), 0);
    EXPECT_EQ(d.Window, (PixelRect{0, 0, 577, 532}));

    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(d.Quits, 1);
    GaugeSettings expected = saved;
    expected.LayoutRows = ChoiceOn;
    expected.SmallSize = ChoiceOn;
    expected.ProcessorMode = ChoiceOn;
    expected.ShowScale = 1;
    expected.ShowNumber = 0;
    expected.GrayHand = ChoiceOff;
    expected.FramesPerSecond = 20;
    expected.Opacity = 128;
    expected.WindowLeft = 0;  // the design position, where the window stood
    expected.WindowTop = 0;
    EXPECT_EQ(rig.Storage->File, MemorySettingsStorage::BytesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedBaseline,
    ::testing::Values(FailedBaselineCase{"SampleFails", false, "Cannot read /proc/stat: Permission denied"},
        FailedBaselineCase{"NoConnection", true, "The processor counters are not available"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct UnsupportedCase {
    int Cores;
    const char* CoreCaption;
};

void PrintTo(const UnsupportedCase& c, std::ostream* out) { *out << c.Cores << " cores"; }

class UnsupportedProcessorCount : public ::testing::TestWithParam<UnsupportedCase> {};

TEST_P(UnsupportedProcessorCount, OneBeepNoGaugesAndTheMenuStillSafe)
{
    GadgetRig rig(GetParam().Cores);
    EXPECT_EQ(rig.Start(), StartOutcome::NoGauges);
    FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.Beeps, 1);
    EXPECT_TRUE(d.ErrorReports.empty());
    EXPECT_TRUE(d.ErrorDialogs.empty());
    EXPECT_EQ(d.Caption(MenuItem::AllCoreUsage), GetParam().CoreCaption);
    EXPECT_EQ(d.Shows, 1);
    EXPECT_TRUE(d.Gauges.empty());
    EXPECT_FALSE(d.TimerRunning);

    for (MenuItem item : {MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::AllCoreUsage,
             MenuItem::Normal, MenuItem::Columns, MenuItem::ShowScale, MenuItem::HideNumber, MenuItem::ColorHand,
             MenuItem::ShowUsage, MenuItem::Speed1})
        rig.Choose(item);
    // Nothing to move, so nothing wakes the program: the new rate waits for the next start.
    EXPECT_FALSE(d.TimerRunning);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 1);
    rig.Tick(2);
    EXPECT_EQ(d.Window, (PixelRect{0, 0, 577, 532}));
    EXPECT_EQ(d.GaugeSets + d.Layouts + d.Frames, 0);
    EXPECT_EQ(d.Beeps, 1);
    EXPECT_EQ(d.Quits, 0);
    // Only the baseline was taken.
    EXPECT_EQ(rig.Cpu->Samples, 1);
}

INSTANTIATE_TEST_SUITE_P(Cores, UnsupportedProcessorCount,
    ::testing::Values(UnsupportedCase{0, "0 Cores Usage"}, UnsupportedCase{72, "72 Cores Usage"}),
    [](const auto& info) { return "Cores" + std::to_string(info.param.Cores); });

}  // namespace
