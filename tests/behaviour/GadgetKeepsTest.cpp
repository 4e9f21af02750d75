// Nothing lost, nothing hidden: preferences on disk as soon as they change, a window that stays
// on the desktop, a second launch that brings this copy forward, failures that are told.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

GaugeSettings OnDisk(const GadgetRig& rig)
{
    GaugeSettings kept;
    EXPECT_TRUE(rig.Storage->File.has_value());
    if (rig.Storage->File) EXPECT_TRUE(DecodeSettings(*rig.Storage->File, kept));
    return kept;
}

TEST(SavedAsChanged, EachChangeIsWrittenAtOnceAndNothingElseIs)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Storage->Saves, 0);

    rig.Choose(MenuItem::Small);
    EXPECT_EQ(rig.Storage->Saves, 1);
    EXPECT_EQ(OnDisk(rig).SmallSize, ChoiceOn);
    // A choice already in force, Help Page and About change nothing and write nothing.
    rig.Choose(MenuItem::Small);
    rig.Choose(MenuItem::HelpPage);
    rig.Choose(MenuItem::About);
    EXPECT_EQ(rig.Storage->Saves, 1);

    // A new rate is written once it is in force, at the end of the running cycle.
    rig.Tick(2);
    rig.Choose(MenuItem::Speed5);
    EXPECT_EQ(OnDisk(rig).FramesPerSecond, 10);
    rig.TickToCycleEnd();
    EXPECT_EQ(OnDisk(rig).FramesPerSecond, 5);
    EXPECT_EQ(rig.Storage->Saves, 2);

    // The end of a drag writes the window's corner; a click that leaves it where it was does not.
    Gadget& gadget = rig.Behaviour();
    gadget.KeysChanged(ModifierKeys{false, false, true});
    gadget.MousePressed(MouseButton::Left, 5, 5);
    gadget.MouseMoved(105, 55);
    EXPECT_EQ(rig.Storage->Saves, 2) << "not while the window still moves";
    gadget.MouseReleased();
    EXPECT_EQ(rig.Storage->Saves, 3);
    EXPECT_EQ(OnDisk(rig).WindowLeft, rig.Desktop.Window.Left);
    EXPECT_EQ(OnDisk(rig).WindowTop, rig.Desktop.Window.Top);
    gadget.MousePressed(MouseButton::Left, 5, 5);
    gadget.MouseReleased();
    EXPECT_EQ(rig.Storage->Saves, 3);
}

TEST(SavedAsChanged, AFailedWriteIsToldOnceAndTheNextGoodOneWritesEverything)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Storage->SaveFailure = "Cannot create file \"sorvane.ini\". Permission denied";
    rig.Choose(MenuItem::Rows);
    rig.Choose(MenuItem::GrayHand);
    rig.Choose(MenuItem::ColorHand);
    EXPECT_EQ(rig.Desktop.ErrorReports.size(), 1u);
    EXPECT_TRUE(rig.Desktop.ErrorDialogs.empty());

    rig.Storage->SaveFailure.reset();
    rig.Choose(MenuItem::Opacity90);
    EXPECT_EQ(OnDisk(rig).LayoutRows, ChoiceOn);
    EXPECT_EQ(OnDisk(rig).GrayHand, ChoiceOff);
    EXPECT_EQ(OnDisk(rig).Opacity, 237);
    // A new failure after a good write is told again.
    rig.Storage->SaveFailure = "Cannot write file \"sorvane.ini\". No space left on device";
    rig.Choose(MenuItem::Columns);
    EXPECT_EQ(rig.Desktop.ErrorReports.size(), 2u);
}

TEST(SavedAsChanged, ChoicesMadeWithoutGaugesAreKeptToo)
{
    GadgetRig rig(72);
    ASSERT_EQ(rig.Start(), StartOutcome::NoGauges);
    rig.Choose(MenuItem::Small);
    EXPECT_EQ(OnDisk(rig).SmallSize, ChoiceOn);
}

struct OnScreenCase {
    const char* Name;
    int SavedLeft, SavedTop;
    bool Small;
    int Left, Top;  // where the window starts
};

void PrintTo(const OnScreenCase& c, std::ostream* out) { *out << c.Name; }

class StaysOnScreen : public ::testing::TestWithParam<OnScreenCase> {};

TEST_P(StaysOnScreen, AtStartTheWindowIsMovedTheLeastDistanceOntoTheDesktop)
{
    const OnScreenCase& c = GetParam();
    GadgetRig rig(2);  // one column of two: 230 x 390 Normal, 115 x 195 Small
    GaugeSettings saved;
    saved.WindowLeft = c.SavedLeft;
    saved.WindowTop = c.SavedTop;
    saved.SmallSize = c.Small ? ChoiceOn : ChoiceOff;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    EXPECT_EQ(rig.Desktop.Window.Left, c.Left);
    EXPECT_EQ(rig.Desktop.Window.Top, c.Top);
    // The corrected corner is what is kept.
    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(OnDisk(rig).WindowLeft, c.Left);
    EXPECT_EQ(OnDisk(rig).WindowTop, c.Top);
}

INSTANTIATE_TEST_SUITE_P(Corners, StaysOnScreen,
    ::testing::Values(OnScreenCase{"NearTheBottomRight", 1915, 1075, false, 1920 - 230, 1080 - 390},
        OnScreenCase{"HangingOffTheRight", 1800, 100, false, 1690, 100},
        OnScreenCase{"SmallAtTheBottomRight", 1805, 885, true, 1805, 885},
        OnScreenCase{"AlreadyOnScreen", 10, 20, false, 10, 20}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StaysOnScreen, AWindowGrownOffTheDesktopByALayoutChangeComesBack)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.SmallSize = ChoiceOn;
    saved.WindowLeft = 1920 - 115;  // snapped into the bottom-right corner at Small
    saved.WindowTop = 1080 - 195;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Normal);
    EXPECT_EQ(rig.Desktop.Window, (PixelRect{1920 - 230, 1080 - 390, 230, 390}));
    EXPECT_EQ(OnDisk(rig).WindowLeft, 1920 - 230);
    EXPECT_EQ(OnDisk(rig).WindowTop, 1080 - 390);
}

TEST(StaysOnScreen, AWindowLargerThanTheDesktopKeepsItsCornerOnIt)
{
    GadgetRig rig(64);
    rig.Desktop.MonitorSetup = MonitorSet{{PixelRect{0, 0, 800, 600}}, 0};
    GaugeSettings saved;
    saved.WindowLeft = 700;
    saved.WindowTop = 500;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    // 22 columns of 3: far wider than the desktop, and 560 high.
    ASSERT_GT(rig.Desktop.Window.Width, 800);
    ASSERT_EQ(rig.Desktop.Window.Height, 560);
    EXPECT_EQ(rig.Desktop.Window.Left, 700);
    EXPECT_EQ(rig.Desktop.Window.Top, 40);
}

TEST(AnotherLaunch, BringsThisCopyForward)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Minimize);
    rig.Behaviour().AnotherCopyStarted();
    EXPECT_EQ(rig.Desktop.Restores, 1);
    EXPECT_EQ(rig.Storage->Saves, 0);
    rig.Choose(MenuItem::Exit);
    rig.Behaviour().AnotherCopyStarted();
    EXPECT_EQ(rig.Desktop.Restores, 1) << "not while ending";
}

TEST(MenuFailures, APageThatCannotBeShownIsToldWithItsAddress)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Desktop.BrowserAvailable = false;
    rig.Choose(MenuItem::HelpPage);
    ASSERT_EQ(rig.Desktop.Addresses.size(), 1u);
    const std::string& address = rig.Desktop.Addresses[0];
    ASSERT_EQ(rig.Desktop.ErrorReports.size(), 1u);
    EXPECT_NE(rig.Desktop.ErrorReports[0].find(address), std::string::npos) << rig.Desktop.ErrorReports[0];
    EXPECT_TRUE(rig.Desktop.ErrorDialogs.empty());
}

TEST(MenuFailures, AnAutoRunEntryThatCannotBeChangedIsToldAndTheMarkSaysWhatIsTrue)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    const std::string reason = "cannot create /home/u/.config/autostart: Not a directory";
    rig.Autostart->Failure = reason;
    rig.Choose(MenuItem::AutoRun);
    ASSERT_EQ(rig.Desktop.ErrorReports.size(), 1u);
    EXPECT_NE(rig.Desktop.ErrorReports[0].find(reason), std::string::npos) << rig.Desktop.ErrorReports[0];
    EXPECT_FALSE(rig.Desktop.IsMarked(MenuItem::AutoRun));
    EXPECT_EQ(rig.Settings().AutoRunEnabled, 0);
    EXPECT_FALSE(rig.Autostart->UserEntry().has_value());

    // Once the folder is usable it works, and removing it when that fails keeps it marked.
    rig.Autostart->Failure.reset();
    rig.Choose(MenuItem::AutoRun);
    EXPECT_TRUE(rig.Desktop.IsMarked(MenuItem::AutoRun));
    ASSERT_TRUE(rig.Autostart->UserEntry().has_value());
    rig.Autostart->Failure = "cannot delete /home/u/.config/autostart/Sorvane.desktop: Permission denied";
    rig.Choose(MenuItem::AutoRun);
    EXPECT_EQ(rig.Desktop.ErrorReports.size(), 2u);
    EXPECT_TRUE(rig.Desktop.IsMarked(MenuItem::AutoRun));
    EXPECT_EQ(rig.Settings().AutoRunEnabled, 1);
    EXPECT_TRUE(rig.Autostart->UserEntry().has_value());
}

}  // namespace
