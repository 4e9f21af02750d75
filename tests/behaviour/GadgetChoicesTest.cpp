// The choice pairs of the popup menu on a running gadget: each changes its setting and mark and
// applies the change, at once or where the next sampling cycle starts; the choice already in
// force does nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

// Six cores on a screen 400 px high: in Columns the grid is 3 columns of 2 rows.
constexpr int Cores = 6;
// A low primary monitor, so that the layout's fitting shows, with another below it: the window
// may reach below the primary one without being moved.
const MonitorSet Screen{{PixelRect{0, 0, 1920, 400}, PixelRect{0, 400, 1920, 680}}, 0};
// With the top at 30, the 390 px high window of the Columns cases ends at 420, past the primary
// monitor's 400 but on the one below.
constexpr int CornerLeft = 40, CornerTop = 30;

// Selects the branch of the test's switch, that is, when and how the command's effect has to show.
enum class FollowUp { Layout, LayoutAndReset, RedrawFaces, ForgetBands, UsageAtSampling };

// One row of the table below. The saved settings must put the opposite choice in force, since
// choosing the current one does nothing and the checks would have no change to see.
struct ChoiceCase {
    const char* Name;
    MenuItem Item;
    std::function<void(GaugeSettings&)> saved;  // the settings before the command
    std::function<bool(const GaugeSettings&)> changed;
    FollowUp Then;
    // Left at 0 by the cases that do not lay out again; those compare the window with its earlier
    // rectangle instead.
    int WindowWidth = 0, windowHeight = 0;  // for layout commands
    PixelRect LastCell{};                   // gauge 5 after the layout
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.Name; }

class ChoiceCommand : public ::testing::TestWithParam<ChoiceCase> {
protected:
    // Returns void because the ASSERT macros need that. Monitors and saved settings have to be in
    // place before Start, which reads them.
    void StartWith(const std::function<void(GaugeSettings&)>& change)
    {
        rig.Desktop.MonitorSetup = Screen;
        GaugeSettings saved;
        saved.WindowLeft = CornerLeft;
        saved.WindowTop = CornerTop;
        // Runs after the corner is set, so a case states only the choice it needs.
        change(saved);
        rig.Storage->Keep(saved);
        ASSERT_EQ(rig.Start(), StartOutcome::Running);
        // Some motion to reset or keep, and a command in the middle of the cycle.
        rig.Cpu->SetAllLoad(70.0);
        rig.Tick(3);
        ASSERT_EQ(rig.FrameIndex(), 3);
    }
    // GoogleTest builds a new fixture for each case, so no state passes from one command to the
    // next.
    GadgetRig rig{Cores};
};

TEST_P(ChoiceCommand, ChangesItsSettingAndMarkAndAppliesIt)
{
    const ChoiceCase& c = GetParam();
    StartWith(c.saved);
    // This reference shows the desktop as it changes, so whatever is compared with later has to be
    // copied out before the command.
    const FakeDesktop& d = rig.Desktop;
    const Gadget& gadget = rig.Behaviour();
    const PixelRect windowBefore = d.Window;
    const auto marksBefore = d.Marks;
    const int readoutsBefore = d.Gauges[0].Readouts;
    const int submenu = EntryOf(c.Item).Submenu;

    rig.Choose(c.Item);

    EXPECT_TRUE(c.changed(rig.Settings()));
    // Exactly one marked item also proves that the other item of the pair lost its mark.
    EXPECT_EQ(d.MarkedIn(submenu), std::vector<MenuItem>{c.Item});
    // Only the pair's own marks moved.
    for (const MenuEntry& entry : MenuItems)
        if (entry.Submenu != submenu) {
            EXPECT_EQ(d.IsMarked(entry.Item), marksBefore[static_cast<std::size_t>(IndexOf(entry.Item))]) << entry.Name;
        }
    // The views are the ones made at start-up, whatever the command.
    EXPECT_EQ(d.GaugeSets, 1);
    // A rebuilt gauge would have lost its needle and number, so commands may move or redraw gauges
    // but not build them again.
    for (const GaugeRecord& gauge : d.Gauges) EXPECT_EQ(gauge.Builds, 1);

    switch (c.Then) {
    case FollowUp::Layout:
    case FollowUp::LayoutAndReset:
        // At once, around the window's fixed corner.
        EXPECT_EQ(d.Window, (PixelRect{CornerLeft, CornerTop, c.WindowWidth, c.windowHeight}));
        // Gauge 5 is the last cell, so its place shows columns and rows together. In Columns it is
        // column 2 of row 1: 2 x 230 = 460 and 1 x 170 = 170. In Rows it is column 5 of row 0, at
        // 1150,0.
        EXPECT_EQ(d.Gauges[5].Cell, c.LastCell);
        EXPECT_TRUE(d.TimerRunning);
        // The motion is reset, if at all, where the next cycle starts.
        EXPECT_EQ(gadget.Motion().Steps(0)[0], 70.0L);
        // Up to here the 70 from the sampling tick is still in the steps. The layout was
        // immediate, but a reset in mid-cycle would make the needles jump.
        rig.TickToCycleEnd();
        if (c.Then == FollowUp::LayoutAndReset) {
            // The processor's steps are checked along with each core's, because switching the mode
            // has to clear both.
            for (int i = 0; i < Cores; ++i)
                for (Percentage step : gadget.Motion().Steps(i)) ASSERT_EQ(step, 0.0L) << i;
            for (Percentage step : gadget.Motion().ProcessorSteps()) ASSERT_EQ(step, 0.0L);
        } else {
            // A change of layout alone must keep the motion, even past the end of the cycle.
            EXPECT_EQ(gadget.Motion().Steps(0)[0], 70.0L);
        }
        break;
    case FollowUp::RedrawFaces: {
        // The command came at frame 3, so six ticks lead to frame 9 with the old faces. The tenth
        // tick of the cycle redraws them and wraps the index to 0.
        EXPECT_EQ(d.Window, windowBefore);
        // Just before the next sampling tick, not before.
        rig.Tick(6);
        for (const GaugeRecord& gauge : d.Gauges) EXPECT_EQ(gauge.FaceRedraws, 0);
        rig.Tick();
        ASSERT_EQ(rig.FrameIndex(), 0);
        const GaugeSettings& s = rig.Settings();
        for (int i = 0; i < Cores; ++i) {
            const GaugeRecord& gauge = d.Gauges[static_cast<std::size_t>(i)];
            EXPECT_EQ(gauge.FaceRedraws, 1) << i;
            EXPECT_EQ(gauge.WithScale, IsFlagOn(s.ShowScale)) << i;
            // The label is the core's own index, or -1 when numbers are hidden.
            EXPECT_EQ(gauge.CoreLabel, IsFlagOn(s.ShowNumber) ? i : -1) << i;
        }
        EXPECT_TRUE(d.TimerRunning);
        break;
    }
    case FollowUp::ForgetBands: {
        // Checked before any tick, as forgetting is immediate. The loop runs to MaxCores, so the
        // entries without a gauge on this six-core rig must be unset too.
        for (int i = 0; i < MaxCores; ++i) ASSERT_EQ(gadget.Motion().DrawnBand(i), UnsetDrawnBand) << i;
        EXPECT_EQ(d.Window, windowBefore);
        // The next frame takes every needle's band pictures again.
        std::vector<int> loads;
        for (const GaugeRecord& gauge : d.Gauges) loads.push_back(gauge.BandLoads);
        rig.Tick();
        // An unset band differs from any real one, so each needle takes its pictures exactly once
        // more although the load did not change.
        for (std::size_t i = 0; i < d.Gauges.size(); ++i) EXPECT_EQ(d.Gauges[i].BandLoads, loads[i] + 1) << i;
        break;
    }
    case FollowUp::UsageAtSampling:
        EXPECT_EQ(d.Window, windowBefore);
        rig.TickToCycleEnd();
        // No readout may be drawn for the rest of the cycle; the numbers appear or go with the
        // sampling tick that follows.
        EXPECT_EQ(d.Gauges[0].Readouts, readoutsBefore);
        rig.Tick();
        for (const GaugeRecord& gauge : d.Gauges) EXPECT_EQ(gauge.NumberShown, IsFlagOn(rig.Settings().ShowUsage));
        break;
    }
    // Layouts, face redraws and timer changes must fall outside BeginFrame and EndFrame;
    // FakeDesktop collects those that do not.
    EXPECT_TRUE(d.InsideFrame.empty());
}

// For the cases whose opposite choice is already in force in fresh settings.
const auto Defaults = [](GaugeSettings&) {};

// Each pair appears in both directions. In ProcessorUsage the window shrinks to one cell, 230 px
// wide, yet gauge 5 is still placed at 1150, outside it: the gauges stay in a row and are not
// removed. The Small case has 2 columns of 3 rows, so gauge 5 is at 115,170. Case names must be
// unique and made of letters, digits or underscores, as they become test names.
INSTANTIATE_TEST_SUITE_P(Pairs, ChoiceCommand,
    ::testing::Values(ChoiceCase{"Rows", MenuItem::Rows, Defaults, [](auto& s) { return s.LayoutRows == ChoiceOn; },
                          FollowUp::Layout, 1380, 220, PixelRect{1150, 0, 230, 170}},
        ChoiceCase{"Columns", MenuItem::Columns, [](auto& s) { s.LayoutRows = ChoiceOn; },
            [](auto& s) { return s.LayoutRows == ChoiceOff; }, FollowUp::Layout, 690, 390,
            PixelRect{460, 170, 230, 170}},
        ChoiceCase{"Small", MenuItem::Small, Defaults, [](auto& s) { return s.SmallSize == ChoiceOn; },
            FollowUp::Layout, 230, 280, PixelRect{115, 170, 115, 85}},
        ChoiceCase{"Normal", MenuItem::Normal, [](auto& s) { s.SmallSize = ChoiceOn; },
            [](auto& s) { return s.SmallSize == ChoiceOff; }, FollowUp::Layout, 690, 390,
            PixelRect{460, 170, 230, 170}},
        ChoiceCase{"ProcessorUsage", MenuItem::ProcessorUsage, Defaults,
            [](auto& s) { return s.ProcessorMode == ChoiceOn; }, FollowUp::LayoutAndReset, 230, 220,
            PixelRect{1150, 0, 230, 170}},
        ChoiceCase{"AllCoreUsage", MenuItem::AllCoreUsage, [](auto& s) { s.ProcessorMode = ChoiceOn; },
            [](auto& s) { return s.ProcessorMode == ChoiceOff; }, FollowUp::LayoutAndReset, 690, 390,
            PixelRect{460, 170, 230, 170}},
        ChoiceCase{"ShowScale", MenuItem::ShowScale, Defaults, [](auto& s) { return s.ShowScale != 0; },
            FollowUp::RedrawFaces},
        ChoiceCase{"HideScale", MenuItem::HideScale, [](auto& s) { s.ShowScale = 1; },
            [](auto& s) { return s.ShowScale == 0; }, FollowUp::RedrawFaces},
        ChoiceCase{"HideNumber", MenuItem::HideNumber, Defaults, [](auto& s) { return s.ShowNumber == 0; },
            FollowUp::RedrawFaces},
        ChoiceCase{"ShowNumber", MenuItem::ShowNumber, [](auto& s) { s.ShowNumber = 0; },
            [](auto& s) { return s.ShowNumber != 0; }, FollowUp::RedrawFaces},
        ChoiceCase{"ColorHand", MenuItem::ColorHand, Defaults, [](auto& s) { return s.GrayHand == ChoiceOff; },
            FollowUp::ForgetBands},
        ChoiceCase{"GrayHand", MenuItem::GrayHand, [](auto& s) { s.GrayHand = ChoiceOff; },
            [](auto& s) { return s.GrayHand == ChoiceOn; }, FollowUp::ForgetBands},
        ChoiceCase{"ShowUsage", MenuItem::ShowUsage, Defaults, [](auto& s) { return s.ShowUsage != 0; },
            FollowUp::UsageAtSampling},
        ChoiceCase{"HideUsage", MenuItem::HideUsage, [](auto& s) { s.ShowUsage = 1; },
            [](auto& s) { return s.ShowUsage == 0; }, FollowUp::UsageAtSampling}),
    [](const auto& info) { return std::string(info.param.Name); });

// The item that already carries the mark: nothing at all happens, not even a call to the desktop.
class CurrentChoice : public ::testing::TestWithParam<MenuItem> {};

// Runs on fresh settings, so the items given to it have to be the default choices. The load and
// the three ticks give the gadget motion and a drawn band that a wrongly applied command would
// disturb.
TEST_P(CurrentChoice, DoesNothing)
{
    GadgetRig rig(Cores);
    rig.Desktop.MonitorSetup = Screen;
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Cpu->SetAllLoad(70.0);
    rig.Tick(3);
    // Taken after the ticks, so that CallsSince sees only what the command adds.
    const std::size_t calls = rig.Desktop.Log.size();
    // The encoded form compares every field that would be saved, not just the one this item stands
    // for.
    const auto settings = EncodeSettings(rig.Settings());
    const int band = rig.Behaviour().Motion().DrawnBand(0);

    rig.Choose(GetParam());

    EXPECT_EQ(rig.Desktop.CallsSince(calls), std::vector<std::string>{});
    EXPECT_EQ(EncodeSettings(rig.Settings()), settings);
    // The log cannot show work put off to the end of the cycle, so the waiting steps are checked
    // as well.
    EXPECT_EQ(rig.Behaviour().WaitingSteps(), 0);
    EXPECT_EQ(rig.FrameIndex(), 3);
    EXPECT_EQ(rig.Behaviour().Motion().DrawnBand(0), band);
    EXPECT_EQ(rig.Behaviour().Motion().Steps(0)[0], 70.0L);
}

// The counterparts of the choices that start from Defaults above. If a default changes, its item
// here has to change with it.
INSTANTIATE_TEST_SUITE_P(Defaults, CurrentChoice,
    ::testing::Values(MenuItem::Columns, MenuItem::Normal, MenuItem::AllCoreUsage, MenuItem::HideScale,
        MenuItem::GrayHand, MenuItem::ShowNumber, MenuItem::HideUsage),
    [](const auto& info) { return std::string(EntryOf(info.param).Name); });

// Both commands fall between the same two ticks, so the way back has to restore the layout by
// itself, without help from a new cycle.
TEST(MenuCommands, ProcessorUsageAndBackKeepsEveryViewAndFace)
{
    GadgetRig rig(Cores);
    rig.Desktop.MonitorSetup = Screen;
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    std::vector<PixelRect> cells;
    // Copies, because the commands overwrite the cells in the records.
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) cells.push_back(gauge.Cell);
    rig.Choose(MenuItem::ProcessorUsage);
    rig.Choose(MenuItem::AllCoreUsage);
    EXPECT_EQ(rig.Desktop.GaugeSets, 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const GaugeRecord& gauge = rig.Desktop.Gauges[i];
        EXPECT_EQ(gauge.Cell, cells[i]) << i;
        EXPECT_EQ(gauge.Builds, 1) << i;
        EXPECT_EQ(gauge.FaceRedraws, 0) << i;
    }
}

TEST(MenuCommands, HandColoursChangeAtTheNextFrameWithoutAChangeOfLoad)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.GrayHand = ChoiceOff;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // A full load makes the two hands differ: the coloured one shows band 3 and the gray one band
    // 1.
    rig.Cpu->SetAllLoad(100.0);
    rig.Tick(11);  // a cycle to climb, then the sampling tick that draws 100
    ASSERT_EQ(rig.Desktop.Gauges[0].Band, 3);
    ASSERT_EQ(rig.Desktop.Gauges[0].Angle, -60.0f);

    rig.Choose(MenuItem::GrayHand);
    rig.Tick();
    // The angle stays at -60 because the load is still 100. Only forgetting the drawn band makes
    // the needle take other pictures.
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) {
        EXPECT_EQ(gauge.Band, 1);
        EXPECT_EQ(gauge.Angle, -60.0f);
    }
    rig.Choose(MenuItem::ColorHand);
    rig.Tick();
    for (const GaugeRecord& gauge : rig.Desktop.Gauges) EXPECT_EQ(gauge.Band, 3);
}

TEST(MenuCommands, UsageNumbersComeAndGoAtTheNextSamplingTick)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // The reference stays good because no command here creates the gauges again.
    const GaugeRecord& gauge = rig.Desktop.Gauges[0];
    rig.Cpu->SetAllLoad(70.0);

    rig.Tick(3);  // the sampling tick and two frames, the numbers hidden
    rig.Choose(MenuItem::ShowUsage);
    // Three ticks and seven more complete the cycle of ten; the next tick samples and shows the
    // number.
    rig.Tick(7);
    EXPECT_FALSE(gauge.NumberShown) << "before the sampling tick";
    rig.Tick();
    EXPECT_TRUE(gauge.NumberShown);
    EXPECT_EQ(gauge.Number, 70.0L);

    rig.Choose(MenuItem::HideUsage);
    // One tick of the new cycle has passed already, so nine finish it and the number must last
    // until then.
    rig.Tick(9);
    EXPECT_TRUE(gauge.NumberShown) << "before the sampling tick";
    rig.Tick();
    EXPECT_FALSE(gauge.NumberShown);
}

}  // namespace
