// Ending the program: what the settings file holds afterwards, a save that fails, and the
// requests that come once the end has begun.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

// "Rows", "Small", "Processor Usage", "Color Hand", "20 FPS", "50%", the window at left 10, top
// 20; "Stay on Top" left on, "Auto Run" off, the Number, Scale and Usage choices at their defaults.
const std::vector<std::uint8_t> SessionFile = {
    0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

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
    ASSERT_FALSE(rig.Storage->File.has_value());
    rig.Cpu->SetLoad({35.0, 80.0});
    rig.Tick(4);
    ChooseTheSessionsSettings(rig);
    rig.TickToCycleEnd();
    rig.Tick(5);

    // Dragged by the title with Ctrl held, or the edge would snap it to the screen's corner.
    Gadget& gadget = rig.Behaviour();
    const PixelRect before = rig.Desktop.Window;
    gadget.MousePressed(MouseButton::Left, 3, 4);
    gadget.KeysChanged(ModifierKeys{false, false, true});
    gadget.MouseMoved(3 + 10 - before.Left, 4 + 20 - before.Top);
    gadget.MouseReleased();
    gadget.KeysChanged(ModifierKeys{});
    ASSERT_EQ(rig.Desktop.Window.Left, 10);
    ASSERT_EQ(rig.Desktop.Window.Top, 20);
    // Every change is on disk already; the end writes nothing new.
    EXPECT_EQ(rig.Storage->File, SessionFile);
    const int savesBeforeExit = rig.Storage->Saves;

    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(rig.Storage->Saves, savesBeforeExit + 1);
    EXPECT_EQ(rig.Storage->File, SessionFile);
    EXPECT_EQ(rig.Desktop.Quits, 1);
}

struct EndCase {
    const char* Name;
    bool FromMenu;
    CloseReason Reason;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.Name; }

class EndRequest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndRequest, SavesTheChoicesAndTheWindowsCornerThenEnds)
{
    GadgetRig rig(6);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    ChooseTheSessionsSettings(rig);
    // Wherever the window stands at the end, as the desktop reports it.
    rig.Desktop.Window.Left = 10;
    rig.Desktop.Window.Top = 20;

    if (GetParam().FromMenu)
        rig.Choose(MenuItem::Exit);
    else
        rig.Behaviour().CloseRequested(GetParam().Reason);

    const FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(rig.Storage->File, SessionFile);
    EXPECT_EQ(d.Quits, 1);
    EXPECT_EQ(d.ExitStatus, 0);
    EXPECT_EQ(d.Log.back(), "Quit");
    EXPECT_FALSE(d.TimerRunning);
    EXPECT_TRUE(d.InputStopped);
    EXPECT_TRUE(rig.Behaviour().IsEnding());
    EXPECT_TRUE(d.ErrorDialogs.empty());
    EXPECT_TRUE(d.ErrorReports.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndRequest,
    ::testing::Values(EndCase{"Exit", true, CloseReason::Exit},
        EndCase{"WindowManager", false, CloseReason::WindowManager},
        EndCase{"SessionEnd", false, CloseReason::SessionEnd}, EndCase{"Signal", false, CloseReason::Signal}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Shutdown, AKilledRunHasKeptEveryChangeAlreadyMade)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Rows);
    rig.Choose(MenuItem::Opacity30);
    rig.Choose(MenuItem::AutoRun);
    rig.Destroy();  // gone without Exit or a close request: a kill, a power cut, a lost display
    ASSERT_TRUE(rig.Storage->File.has_value());
    GaugeSettings kept;
    ASSERT_TRUE(DecodeSettings(*rig.Storage->File, kept));
    EXPECT_EQ(kept.LayoutRows, ChoiceOn);
    EXPECT_EQ(kept.Opacity, 77);
    // The flag and the start entry agree, whatever ends the program next.
    EXPECT_EQ(kept.AutoRunEnabled, 1);
    EXPECT_TRUE(rig.Autostart->UserEntry().has_value());
    EXPECT_EQ(rig.Desktop.Quits, 0);
}

TEST(Shutdown, AFailedSaveIsShownAndTheProgramStillEnds)
{
    GadgetRig rig(2);
    GaugeSettings saved;
    saved.Opacity = 180;
    rig.Storage->Keep(saved);
    const auto before = rig.Storage->File;
    rig.Storage->SaveFailure = "Cannot create file \"sorvane.ini\". Permission denied";
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Choose(MenuItem::Rows);
    rig.Choose(MenuItem::Opacity20);
    // Told once while the program runs, not at every change that fails the same way.
    const FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.ErrorReports, std::vector<std::string>{"Cannot create file \"sorvane.ini\". Permission denied"});

    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(d.ErrorDialogs, std::vector<std::string>{"Cannot create file \"sorvane.ini\". Permission denied"});
    EXPECT_EQ(d.Quits, 1);
    EXPECT_EQ(d.ExitStatus, 0);
    // The user has read why before the program goes.
    EXPECT_EQ(d.Log.back(), "Quit");
    EXPECT_EQ(rig.Storage->File, before);
}

TEST(Shutdown, RequestsDuringTheEndSaveOnceAndChangeNothing)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Tick(3);
    rig.Storage->SaveFailure = "Cannot write file \"sorvane.ini\". No space left on device";
    // While the failed save's dialog waits for the user, more requests get through: a second
    // close (a signal), a menu click left queued and the frame timer.
    int attempts = 0;
    rig.Desktop.WhileDialogOpen = [&] {
        // Once is enough to show it; a gadget that saved again would otherwise recurse here.
        if (++attempts > 1) return;
        rig.Behaviour().CloseRequested(CloseReason::WindowManager);
        rig.Choose(MenuItem::Rows);
        rig.Choose(MenuItem::Speed1);
        rig.Choose(MenuItem::Exit);
        rig.Tick(2);
    };
    const std::size_t atExit = rig.Desktop.Log.size();
    rig.Choose(MenuItem::Exit);
    rig.Behaviour().CloseRequested(CloseReason::SessionEnd);

    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(rig.Storage->Saves, 1);
    EXPECT_EQ(rig.Desktop.Quits, 1);
    EXPECT_EQ(rig.Settings().LayoutRows, ChoiceOff);
    EXPECT_EQ(rig.Settings().FramesPerSecond, 10);
    for (const std::string& call : rig.Desktop.CallsSince(atExit)) {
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
        rig.Storage->SaveFailure = "Cannot create file \"sorvane.ini\". Read-only file system";
        rig.Behaviour().CloseRequested(reason);
        const FakeDesktop& d = rig.Desktop;
        EXPECT_TRUE(d.ErrorDialogs.empty());
        EXPECT_EQ(d.LogReports,
            std::vector<std::string>{"The preferences could not be saved: Cannot create file \"sorvane.ini\". "
                                     "Read-only file system"});
        EXPECT_EQ(d.Quits, 1);
        EXPECT_EQ(d.ExitStatus, 1);
    }
}

const char* ReasonName(CloseReason reason)
{
    switch (reason) {
    case CloseReason::Exit: return "Exit";
    case CloseReason::WindowManager: return "WindowManager";
    case CloseReason::SessionEnd: return "SessionEnd";
    case CloseReason::Signal: return "Signal";
    }
    return "Unknown";
}

struct RequestCase {
    CloseReason Reason;
    bool AfterAnother;  // the end has already begun when it comes
    bool EndsAtOnce;
};

std::string CaseName(const RequestCase& c)
{
    return std::string(ReasonName(c.Reason)) + (c.AfterAnother ? "AsTheSecondRequest" : "AsTheFirstRequest");
}

void PrintTo(const RequestCase& c, std::ostream* out) { *out << CaseName(c); }

class RequestWhileEnding : public ::testing::TestWithParam<RequestCase> {};

// Only someone insisting with a second signal cuts the end short; any other request that comes
// once the end has begun is already being answered.
TEST_P(RequestWhileEnding, EndsAtOnceOnlyWhenItMust)
{
    const RequestCase& c = GetParam();
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    if (c.AfterAnother) rig.Behaviour().CloseRequested(CloseReason::WindowManager);
    rig.Behaviour().CloseRequested(c.Reason);

    const FakeDesktop& d = rig.Desktop;
    EXPECT_EQ(d.ImmediateEnds, c.EndsAtOnce ? 1 : 0);
    EXPECT_EQ(d.Quits, 1);
    EXPECT_EQ(rig.Storage->Saves, 1);
    EXPECT_EQ(d.ExitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Reasons, RequestWhileEnding,
    ::testing::Values(RequestCase{CloseReason::Exit, false, false},
        RequestCase{CloseReason::WindowManager, false, false}, RequestCase{CloseReason::SessionEnd, false, false},
        RequestCase{CloseReason::Signal, false, false}, RequestCase{CloseReason::Exit, true, false},
        RequestCase{CloseReason::WindowManager, true, false}, RequestCase{CloseReason::SessionEnd, true, false},
        RequestCase{CloseReason::Signal, true, true}),
    [](const auto& info) { return CaseName(info.param); });

TEST(Shutdown, ASecondSignalEndsTheProgramAtOnceEvenWhileADialogWaits)
{
    GadgetRig rig(2);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);
    rig.Storage->SaveFailure = "Cannot write file \"sorvane.ini\". No space left on device";
    // Exit chosen by a person: the failure is shown, and meanwhile the session sends signals.
    rig.Desktop.WhileDialogOpen = [&] { rig.Behaviour().CloseRequested(CloseReason::Signal); };
    rig.Choose(MenuItem::Exit);
    EXPECT_EQ(rig.Desktop.ImmediateEnds, 1);
    EXPECT_EQ(rig.Desktop.ImmediateEndStatus, 1) << "the preferences were not kept";
    EXPECT_EQ(rig.Storage->Saves, 1);
    // A signal after a clean end ends it too, with the clean end's status.
    GadgetRig clean(2);
    ASSERT_EQ(clean.Start(), StartOutcome::Running);
    clean.Behaviour().CloseRequested(CloseReason::Signal);
    clean.Behaviour().CloseRequested(CloseReason::Signal);
    EXPECT_EQ(clean.Desktop.ImmediateEnds, 1);
    EXPECT_EQ(clean.Desktop.ExitStatus, 0);
    EXPECT_EQ(clean.Storage->Saves, 1);
}

}  // namespace
