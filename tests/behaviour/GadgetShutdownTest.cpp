// Ending the program: what the settings file holds afterwards, a save that fails, and the
// requests that come once the end has begun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

// "Rows", "Small", "Processor Usage", "Color Hand", "20 FPS", "50%", the window at left 10, top
// 20; "Stay on Top" left on, "Auto Run" off, the Number, Scale and Usage choices at their defaults.
const std::vector<std::uint8_t> SessionFile = {0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00,
                                               0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

void ChooseTheSessionsSettings(GadgetRig& rig)
{
    for (MenuItem item : {MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::ColorHand,
                          MenuItem::Speed20, MenuItem::Opacity50})
        rig.Choose(item);
}

TEST(Shutdown, AWholeSessionLeavesTheFileItsChoicesDescribe)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    ASSERT_FALSE(rig.storage->file.has_value());
    rig.cpu->SetLoad({35.0, 80.0});
    rig.Tick(4);
    ChooseTheSessionsSettings(rig);
    rig.TickToCycleEnd();
    rig.Tick(5);

    // Dragged by the title with Ctrl held, or the edge would snap it to the screen's corner.
    Gadget& gadget = rig.Behaviour();
    const PixelRect before = rig.desktop.window;
    gadget.MousePressed(MouseButton::Left, 3, 4);
    gadget.KeysChanged(ModifierKeys{false, false, true});
    gadget.MouseMoved(3 + 10 - before.Left, 4 + 20 - before.Top);
    gadget.MouseReleased();
    gadget.KeysChanged(ModifierKeys{});
    ASSERT_EQ(rig.desktop.window.Left, 10);
    ASSERT_EQ(rig.desktop.window.Top, 20);
    // Every change is on disk already; the end writes nothing new.
    EXPECT_EQ(rig.storage->file, SessionFile);
    const int savesBeforeExit = rig.storage->saves;

    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(rig.storage->saves, savesBeforeExit + 1);
    EXPECT_EQ(rig.storage->file, SessionFile);
    EXPECT_EQ(rig.desktop.quits, 1);
}

struct EndCase {
    const char* Name;
    bool FromMenu;
    CloseReason Reason;
};

class EndRequest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndRequest, SavesTheChoicesAndTheWindowsCornerThenEnds)
{
    GadgetRig rig(6);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    ChooseTheSessionsSettings(rig);
    // Wherever the window stands at the end, as the desktop reports it.
    rig.desktop.window.Left = 10;
    rig.desktop.window.Top = 20;

    if (GetParam().FromMenu)
        rig.Choose(MenuItem::Exit);
    else
        rig.Behaviour().CloseRequested(GetParam().Reason);

    const FakeDesktop& d = rig.desktop;
    EXPECT_EQ(rig.storage->file, SessionFile);
    EXPECT_EQ(d.quits, 1);
    EXPECT_EQ(d.exitStatus, 0);
    EXPECT_EQ(d.log.back(), "Quit");
    EXPECT_FALSE(d.timerRunning);
    EXPECT_TRUE(d.inputStopped);
    EXPECT_TRUE(rig.Behaviour().IsEnding());
    EXPECT_TRUE(d.errorDialogs.empty());
    EXPECT_TRUE(d.errorReports.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndRequest,
                         ::testing::Values(EndCase{"Exit", true, CloseReason::Exit},
                                           EndCase{"WindowManager", false, CloseReason::WindowManager},
                                           EndCase{"SessionEnd", false, CloseReason::SessionEnd},
                                           EndCase{"Signal", false, CloseReason::Signal}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Shutdown, AKilledRunHasKeptEveryChangeAlreadyMade)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    rig.storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Rows);
    rig.Choose(MenuItem::Opacity30);
    rig.Choose(MenuItem::AutoRun);
    rig.Destroy();  // gone without Exit or a close request: a kill, a power cut, a lost display
    ASSERT_TRUE(rig.storage->file.has_value());
    GaugeSettings kept;
    ASSERT_TRUE(DecodeSettings(*rig.storage->file, kept));
    EXPECT_EQ(kept.LayoutRows, ChoiceOn);
    EXPECT_EQ(kept.Opacity, 77);
    // The flag and the start entry agree, whatever ends the program next.
    EXPECT_EQ(kept.AutoRunEnabled, 1);
    EXPECT_TRUE(rig.autostart->UserEntry().has_value());
    EXPECT_EQ(rig.desktop.quits, 0);
}

TEST(Shutdown, AFailedSaveIsShownAndTheProgramStillEnds)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.Opacity = 180;
    rig.storage->Keep(saved);
    const auto before = rig.storage->file;
    rig.storage->saveFailure = "Cannot create file \"sorvane.ini\". Permission denied";
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Rows);
    rig.Choose(MenuItem::Opacity20);
    // Told once while the program runs, not at every change that fails the same way.
    const FakeDesktop& d = rig.desktop;
    EXPECT_EQ(d.errorReports, std::vector<std::string>{"Cannot create file \"sorvane.ini\". Permission denied"});

    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(d.errorDialogs, std::vector<std::string>{"Cannot create file \"sorvane.ini\". Permission denied"});
    EXPECT_EQ(d.quits, 1);
    EXPECT_EQ(d.exitStatus, 0);
    // The user has read why before the program goes.
    EXPECT_EQ(d.log.back(), "Quit");
    EXPECT_EQ(rig.storage->file, before);
}

TEST(Shutdown, RequestsDuringTheEndSaveOnceAndChangeNothing)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Tick(3);
    rig.storage->saveFailure = "Cannot write file \"sorvane.ini\". No space left on device";
    // While the failed save's dialog waits for the user, more requests get through: a second
    // close (a signal), a menu click left queued and the frame timer.
    int attempts = 0;
    rig.desktop.whileDialogOpen = [&] {
        // Once is enough to show it; a gadget that saved again would otherwise recurse here.
        if (++attempts > 1) return;
        rig.Behaviour().CloseRequested(CloseReason::WindowManager);
        rig.Choose(MenuItem::Rows);
        rig.Choose(MenuItem::Speed1);
        rig.Choose(MenuItem::Exit);
        rig.Tick(2);
    };
    const std::size_t atExit = rig.desktop.log.size();
    rig.Choose(MenuItem::Exit);
    rig.Behaviour().CloseRequested(CloseReason::SessionEnd);

    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(rig.storage->saves, 1);
    EXPECT_EQ(rig.desktop.quits, 1);
    EXPECT_EQ(rig.Settings().LayoutRows, ChoiceOff);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 10);
    for (const std::string& call : rig.desktop.CallsSince(atExit)) {
        EXPECT_NE(call.rfind("StartFrameTimer", 0), 0u) << call;
        EXPECT_NE(call.rfind("SetMenuMark", 0), 0u) << call;
        EXPECT_NE(call, "BeginFrame");
    }
}

TEST(Shutdown, UnattendedEndsNeverWaitForAPersonAndSayWhyElsewhere)
{
    for (const CloseReason reason : {CloseReason::SessionEnd, CloseReason::Signal}) {
        GadgetRig rig(2);
        ASSERT_EQ(rig.Start(), StartOutcome::Running);
        rig.storage->saveFailure = "Cannot create file \"sorvane.ini\". Read-only file system";
        rig.Behaviour().CloseRequested(reason);
        const FakeDesktop& d = rig.desktop;
        EXPECT_TRUE(d.errorDialogs.empty());
        EXPECT_EQ(d.logReports, std::vector<std::string>{
                                    "The preferences could not be saved: Cannot create file \"sorvane.ini\". "
                                    "Read-only file system"});
        EXPECT_EQ(d.quits, 1);
        EXPECT_EQ(d.exitStatus, 1);
    }
}

TEST(Shutdown, ASecondSignalEndsTheProgramAtOnceEvenWhileADialogWaits)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.storage->saveFailure = "Cannot write file \"sorvane.ini\". No space left on device";
    // Exit chosen by a person: the failure is shown, and meanwhile the session sends signals.
    rig.desktop.whileDialogOpen = [&] { rig.Behaviour().CloseRequested(CloseReason::Signal); };
    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(rig.desktop.immediateEnds, 1);
    EXPECT_EQ(rig.desktop.immediateEndStatus, 1) << "the preferences were not kept";
    EXPECT_EQ(rig.storage->saves, 1);
    // A signal after a clean end ends it too, with the clean end's status.
    GadgetRig clean(2);
    ASSERT_EQ(clean.Start(), StartOutcome::Running);
    clean.Behaviour().CloseRequested(CloseReason::Signal);
    clean.Behaviour().CloseRequested(CloseReason::Signal);
    EXPECT_EQ(clean.desktop.immediateEnds, 1);
    EXPECT_EQ(clean.desktop.exitStatus, 0);
    EXPECT_EQ(clean.storage->saves, 1);
}

}  // namespace
