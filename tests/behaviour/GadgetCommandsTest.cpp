// The popup menu's other commands: speed and opacity always act, the current item included;
// the toggles, the plain commands, and dragging the window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/SiteAddress.h"
#include "tests/behaviour/GadgetRig.h"

namespace {

// --- speed and opacity: every item acts, the current one included

struct SpeedCase {
    MenuItem Item;
    int Fps;
    // The timer's interval in milliseconds, 1000 / Fps without the remainder: 15 frames give 66.
    int Interval;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.Fps << " FPS"; }

class SpeedCommand : public ::testing::TestWithParam<SpeedCase> {};

// The new rate waits for the end of the running cycle, as the frames still to come belong to the
// old one. Speed10 is also the loaded rate, and it too has to restart the timer.
TEST_P(SpeedCommand, SetsTheRateAndStartsAFreshCycleWhenTheRunningOneEnds)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Tick(3);  // mid-cycle at the loaded 10 FPS

    rig.Choose(GetParam().Item);
    // The mark moves at once, while setting and timer still hold the old rate. A menu opened in
    // between already shows the new choice.
    EXPECT_EQ(rig.Desktop.MarkedIn(EntryOf(GetParam().Item).Submenu), std::vector<MenuItem>{GetParam().Item});
    EXPECT_EQ(rig.Settings().FramesPerSecond, 10);
    EXPECT_EQ(rig.Desktop.TimerInterval, 100);

    rig.TickToCycleEnd();
    const std::vector<std::string> expected = {
        "StopFrameTimer", "StartFrameTimer " + std::to_string(GetParam().Interval)};
    const std::vector<std::string>& log = rig.Desktop.Log;
    // Stop and start must be the last two calls of the cycle, in that order. Start-up has logged
    // more than enough for end() - 2 to be valid.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), expected);
    EXPECT_EQ(rig.Settings().FramesPerSecond, GetParam().Fps);
    EXPECT_EQ(rig.Desktop.TimerInterval, GetParam().Interval);
    EXPECT_TRUE(rig.Desktop.TimerRunning);
    // The fresh cycle begins at frame 0, whose tick takes the sample, so the new rate starts with
    // a new reading.
    EXPECT_EQ(rig.FrameIndex(), 0);
    // The next tick samples.
    const int before = rig.Cpu->Samples;
    rig.Tick();
    EXPECT_EQ(rig.Cpu->Samples, before + 1);
}

// Rates that do not divide 1000 evenly are cut, not rounded: 1000 / 15 is 66.67 and the timer gets
// 66.
INSTANTIATE_TEST_SUITE_P(Rates, SpeedCommand,
    ::testing::Values(SpeedCase{MenuItem::Speed1, 1, 1000}, SpeedCase{MenuItem::Speed2, 2, 500},
        SpeedCase{MenuItem::Speed5, 5, 200}, SpeedCase{MenuItem::Speed10, 10, 100},
        SpeedCase{MenuItem::Speed15, 15, 66}, SpeedCase{MenuItem::Speed20, 20, 50}),
    [](const auto& info) { return std::string(EntryOf(info.param.Item).Name); });

struct OpacityCase {
    MenuItem Item;
    // The alpha expected in both the settings and the window, from 0 to 255.
    int Value;
};

void PrintTo(const OpacityCase& c, std::ostream* out) { *out << "opacity " << c.Value; }

class OpacityCommand : public ::testing::TestWithParam<OpacityCase> {};

// Opacity needs no tick: all checks follow directly on the command.
TEST_P(OpacityCommand, SetsTheWindowsAlpha)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    // The same value as the Opacity20 case, which thereby tests choosing the current item: its
    // SetOpacity call must still be made.
    saved.Opacity = 52;  // "20%"
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const std::size_t calls = rig.Desktop.Log.size();
    rig.Choose(GetParam().Item);
    EXPECT_EQ(rig.Settings().Opacity, GetParam().Value);
    // The desktop's opacity is optional, and an empty one equals no value, so this also proves
    // that it was set.
    EXPECT_EQ(rig.Desktop.Opacity, GetParam().Value);
    EXPECT_EQ(rig.Desktop.Count("SetOpacity"), 2);  // the start-up's and this one
    EXPECT_EQ(rig.Desktop.MarkedIn(EntryOf(GetParam().Item).Submenu), std::vector<MenuItem>{GetParam().Item});
    EXPECT_GT(rig.Desktop.Log.size(), calls);
}

// The alphas are a list, not one formula: 50% is 128, close to 127.5, but 90% is 237 where 0.9 x
// 255 gives 229.5.
INSTANTIATE_TEST_SUITE_P(Values, OpacityCommand,
    ::testing::Values(OpacityCase{MenuItem::Opacity10, 25}, OpacityCase{MenuItem::Opacity20, 52},
        OpacityCase{MenuItem::Opacity30, 77}, OpacityCase{MenuItem::Opacity40, 106},
        OpacityCase{MenuItem::Opacity50, 128}, OpacityCase{MenuItem::Opacity60, 155},
        OpacityCase{MenuItem::Opacity70, 180}, OpacityCase{MenuItem::Opacity80, 207},
        OpacityCase{MenuItem::Opacity90, 237}, OpacityCase{MenuItem::Opacity100, 255}),
    [](const auto& info) { return std::string(EntryOf(info.param.Item).Name); });

// --- toggles and plain commands

TEST(MenuCommands, StayOnTopTogglesAndComesForwardOnlyWhenOn)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const FakeDesktop& d = rig.Desktop;
    // Start-up may have brought the window forward already, so the test counts from here.
    const int foregrounds = d.Foregrounds;

    rig.Choose(MenuItem::StayOnTop);
    // Fresh settings have the window on top, so the first choice switches it off and must not
    // bring it forward.
    EXPECT_EQ(rig.Settings().StayOnTop, 0);
    EXPECT_FALSE(d.IsMarked(MenuItem::StayOnTop));
    // False here means told to be off; a desktop that was never told would hold no value and fail
    // this.
    EXPECT_EQ(d.StayOnTop, false);
    EXPECT_EQ(d.Foregrounds, foregrounds);

    rig.Choose(MenuItem::StayOnTop);
    EXPECT_NE(rig.Settings().StayOnTop, 0);
    EXPECT_TRUE(d.IsMarked(MenuItem::StayOnTop));
    EXPECT_EQ(d.StayOnTop, true);
    EXPECT_EQ(d.Foregrounds, foregrounds + 1);
}

TEST(MenuCommands, AutoRunWritesAndRemovesTheStartEntry)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // Without an entry the first choice has to write one. Entry, mark and setting then change
    // together, in both directions.
    EXPECT_FALSE(rig.Autostart->UserEntry().has_value());
    rig.Choose(MenuItem::AutoRun);
    EXPECT_EQ(rig.Autostart->UserEntry(), TestProgramPath);
    EXPECT_TRUE(rig.Desktop.IsMarked(MenuItem::AutoRun));
    EXPECT_NE(rig.Settings().AutoRunEnabled, 0);
    rig.Choose(MenuItem::AutoRun);
    EXPECT_FALSE(rig.Autostart->UserEntry().has_value());
    EXPECT_FALSE(rig.Desktop.IsMarked(MenuItem::AutoRun));
    EXPECT_EQ(rig.Settings().AutoRunEnabled, 0);
}

TEST(MenuCommands, HelpAboutAndMinimizeAskTheDesktopAndNothingElse)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const FakeDesktop& d = rig.Desktop;
    // Encoded before the commands, so that any saved field they touched would show at the end.
    const auto settings = EncodeSettings(rig.Settings());

    rig.Choose(MenuItem::HelpPage);
    // An ASSERT, because the next line reads the first address and must not run on an empty list.
    ASSERT_EQ(d.Addresses.size(), 1u);
    EXPECT_EQ(d.Addresses[0], "http://www." + SiteWord() + ".com/sorvane.htm");
    rig.Choose(MenuItem::About);
    EXPECT_EQ(d.AboutShows, 1);
    rig.Choose(MenuItem::Minimize);
    EXPECT_EQ(d.Minimizes, 1);
    // A double-click on the bare window does the same as Minimize.
    rig.Behaviour().BackgroundDoubleClicked();
    EXPECT_EQ(d.Minimizes, 2);

    EXPECT_EQ(EncodeSettings(rig.Settings()), settings);
    EXPECT_EQ(d.Quits, 0);
    // These commands must not write the settings file either, and the gauges go on running while
    // the window is minimized.
    EXPECT_EQ(rig.Storage->Saves, 0);
    EXPECT_TRUE(d.TimerRunning);
}

TEST(Dragging, TheWindowFollowsTheLeftButtonAndSnapsUnlessCtrlOrShiftIsHeld)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.WindowLeft = 500;
    saved.WindowTop = 300;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    Gadget& gadget = rig.Behaviour();
    // A live reference, so each check below sees the window where the last move left it.
    const PixelRect& window = rig.Desktop.Window;

    // Only the left button drags.
    gadget.MousePressed(MouseButton::Right, 5, 5);
    gadget.MouseMoved(105, 55);
    EXPECT_EQ(window.Left, 500);

    // The pointer keeps its place on the pressed control.
    gadget.MousePressed(MouseButton::Left, 5, 5);
    // Positions are relative to the pressed control. From the press at 5,5 to 105,55 is 100 right
    // and 50 down, so 500,300 becomes 600,350.
    gadget.MouseMoved(105, 55);
    EXPECT_EQ(window.Left, 600);
    EXPECT_EQ(window.Top, 350);
    // Within 20 px of the screen's edge the window snaps to it...
    gadget.MouseMoved(5 - 590, 5);
    // The move of -590 would put the window at 10, which is within 20 px of the edge, so it goes
    // to 0.
    EXPECT_EQ(window.Left, 0);
    // ...unless Ctrl or Shift is held.
    gadget.KeysChanged(ModifierKeys{false, false, true});
    gadget.MouseMoved(5 + 10, 5);
    EXPECT_EQ(window.Left, 10);
    // The same position moves the window another 10 px, because the control has moved along with
    // it and the pointer is again 10 px from the pressed point.
    gadget.MouseMoved(5 + 10, 5);
    EXPECT_EQ(window.Left, 20);
    gadget.KeysChanged(ModifierKeys{true, false, false});
    gadget.MouseMoved(5 - 10, 5);
    EXPECT_EQ(window.Left, 10);
    gadget.KeysChanged(ModifierKeys{});
    // The pointer is back on the pressed point, a move of 0. The window at 10 still snaps to 0, as
    // no key is held now.
    gadget.MouseMoved(5, 5);
    EXPECT_EQ(window.Left, 0);

    // The release ends the drag.
    gadget.MouseReleased();
    // After the release this would be a move of 295 px, but without a drag the window stays.
    gadget.MouseMoved(300, 300);
    EXPECT_EQ(window.Left, 0);
}

}  // namespace
