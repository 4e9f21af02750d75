// The main window's input between the seat's events and the gadget, with the gadget on the fakes
// and a seat that offers no relative motion (the surface-local places then count from where the
// window is now).
#include "desktop/wayland/MainWindowInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

// What the main window is told by its input, written into the desktop's log so that the order of
// both shows.
class FakeInputWindow final : public InputWindow {
public:
    explicit FakeInputWindow(FakeDesktop& desktop) : desktop_(desktop) {}

    // A distinct non-null pointer made from the address of a member byte. No wl_surface lies
    // behind it, so it serves only to be compared and must never reach a libwayland call.
    wl_surface* Surface = reinterpret_cast<wl_surface*>(&surfaceTag_);
    bool BareBackground = true;
    bool KeyboardWanted = false;
    std::vector<std::string> Menus;

    wl_surface* InputSurface() override { return Surface; }
    bool IsBareBackground(int, int) override { return BareBackground; }
    void HoldOutput(bool held) override { desktop_.Log.push_back(held ? "HoldOutput" : "LetOutputGo"); }
    void WantKeyboard(bool wanted) override { KeyboardWanted = wanted; }
    void OpenMenuAt(PointF at, std::uint32_t serial) override
    {
        // std::to_string writes six decimals, so a press at 12.5, 40 with serial 7 is kept as
        // "12.500000,40.000000 #7", the form the menu test compares with.
        Menus.push_back(std::to_string(at.X) + "," + std::to_string(at.Y) + " #" + std::to_string(serial));
    }

private:
    FakeDesktop& desktop_;
    char surfaceTag_ = 0;
};

class MainWindowInputTest : public testing::Test {
protected:
    // The place is stored before the start, so the gadget opens its window at 300,200, the place
    // the tests count from. The two monitors meet at x = 1280.
    void SetUp() override
    {
        GaugeSettings saved;
        saved.WindowLeft = 300;
        saved.WindowTop = 200;
        rig_.Storage->Keep(saved);
        rig_.Desktop.MonitorSetup = MonitorSet{{PixelRect{0, 0, 1280, 800}, PixelRect{1280, 0, 800, 600}}, 0};
        ASSERT_EQ(rig_.Start(), StartOutcome::Running);
        input_.SetGadget(&rig_.Behaviour());
    }

    // Without a surface given, the event belongs to the window's own. The serial is fixed at 7,
    // which the menu test expects to see again.
    PointerButtonChange Button(
        MouseButton button, bool pressed, double x, double y, std::uint32_t timeMs = 0, wl_surface* surface = nullptr)
    {
        return PointerButtonChange{.Surface = surface ? surface : window_.Surface,
            .X = x,
            .Y = y,
            .Button = button,
            .Pressed = pressed,
            .Serial = 7,
            .TimeMs = timeMs};
    }

    // The pointer pressed at x, y on the window, moved to a screen point, released there.
    void Drag(double x, double y, int screenX, int screenY)
    {
        input_.PointerEntered(window_.Surface, x, y, 1);
        // Presses of successive drags are stamped 1000 ms apart, so a second drag from the same
        // spot is not close in time to the first.
        input_.ButtonChanged(Button(MouseButton::Left, true, x, y, ++clock_ * 1000));
        const PixelRect& now = rig_.Desktop.Window;
        // The screen point less the window's present place gives the surface-local place: 550,360
        // with the window at 300,200 is 250,160. The release below carries 0,0, and the tests
        // still expect the place of this last move.
        input_.PointerMoved(window_.Surface, screenX - now.Left, screenY - now.Top);
        input_.ButtonChanged(Button(MouseButton::Left, false, 0, 0));
    }

    PixelRect Window() const { return rig_.Desktop.Window; }

    // The order of these members matters: the window is built from the rig's desktop, and the
    // input from the seat, the desktop and the window, so each must be declared after what it
    // refers to.
    GadgetRig rig_{2};
    FakeInputWindow window_{rig_.Desktop};
    WaylandSeat seat_{nullptr};
    MainWindowInput input_{seat_, rig_.Desktop, window_};
    std::uint32_t clock_ = 0;
};

// Gripped at 50,60 and let go at 550,360, the window lands at 500,300, and the settings must hold
// the same place.
TEST_F(MainWindowInputTest, ALeftDragMovesTheWindowAndItsEndRecordsThePlace)
{
    Drag(50, 60, 550, 360);
    EXPECT_EQ(Window().Left, 500);
    EXPECT_EQ(Window().Top, 300);
    EXPECT_EQ(rig_.Settings().WindowLeft, 500);
    EXPECT_EQ(rig_.Settings().WindowTop, 300);
    EXPECT_FALSE(input_.IsDragging());
}

TEST_F(MainWindowInputTest, CtrlHeldOnTheWindowKeepsTheDragFromSnapping)
{
    // The modifiers are told once, before the press, and hold through the whole drag until they
    // are told anew.
    input_.ModifiersChanged(window_.Surface, ModifierKeys{false, false, true});
    Drag(50, 60, 65, 360);
    EXPECT_EQ(Window().Left, 15);
    input_.ModifiersChanged(window_.Surface, ModifierKeys{});
    // The window now stands at 15, so a pointer at 65 with the grip at 50 would be no motion at
    // all. 66 asks for 16, a real move still near enough to the edge to snap to 0.
    Drag(50, 60, 66, 360);
    EXPECT_EQ(Window().Left, 0);
}

TEST_F(MainWindowInputTest, AReleaseOverTheOtherOutputPlacesTheWindowThereBeforeLettingItsOutputGo)
{
    // Marks the end of the log before the drag, so that calls made while starting are not
    // searched.
    const std::size_t from = rig_.Desktop.Log.size();
    // Pressed near the window's right edge, released with the pointer just over the seam.
    const int grip = Window().Width - 10;
    // The drag alone would leave the right edge at 1310, just 30 pixels past the seam. The drop
    // then puts the window wholly on the second output, at its left edge 1280; the top is 210 - 60
    // = 150.
    Drag(grip, 60, 1300, 210);
    EXPECT_EQ(Window().Left, 1280);
    EXPECT_EQ(Window().Top, 150);
    EXPECT_EQ(rig_.Settings().WindowLeft, 1280);
    const std::vector<std::string> calls = rig_.Desktop.CallsSince(from);
    const auto at = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call); };
    // Both calls must be found before their order is compared: a missing "LetOutputGo" would yield
    // end(), and the comparison would pass regardless.
    ASSERT_NE(at("MoveWindow 1280,150"), calls.end());
    ASSERT_NE(at("LetOutputGo"), calls.end());
    // Moved in the pixels of the scale it was dragged at: letting the output go may change that.
    EXPECT_LT(at("MoveWindow 1280,150"), at("LetOutputGo"));
}

TEST_F(MainWindowInputTest, ADoubleClickMinimisesOnlyOnTheBareBackground)
{
    window_.BareBackground = false;
    for (std::uint32_t t : {1000u, 1100u}) {
        input_.ButtonChanged(Button(MouseButton::Left, true, 20, 20, t));
        input_.ButtonChanged(Button(MouseButton::Left, false, 20, 20, t + 10));
    }
    EXPECT_EQ(rig_.Desktop.Minimizes, 0);
    window_.BareBackground = true;
    // This pair starts 900 ms after the last press of the first pair, and its own presses are 100
    // ms apart, so one minimise is expected.
    for (std::uint32_t t : {2000u, 2100u}) {
        input_.ButtonChanged(Button(MouseButton::Left, true, 20, 20, t));
        input_.ButtonChanged(Button(MouseButton::Left, false, 20, 20, t + 10));
    }
    EXPECT_EQ(rig_.Desktop.Minimizes, 1);
}

TEST_F(MainWindowInputTest, ARightPressAsksForTheMenuAtItsPlaceAndDragsNothing)
{
    input_.ButtonChanged(Button(MouseButton::Right, true, 12.5, 40));
    input_.PointerMoved(window_.Surface, 300, 300);
    input_.ButtonChanged(Button(MouseButton::Right, false, 300, 300));
    EXPECT_EQ(window_.Menus, std::vector<std::string>{"12.500000,40.000000 #7"});
    EXPECT_EQ(Window().Left, 300);
    EXPECT_EQ(Window().Top, 200);
}

TEST_F(MainWindowInputTest, PressesOnOtherSurfacesAndAfterTheEndReachNothing)
{
    char other = 0;
    input_.ButtonChanged(Button(MouseButton::Left, true, 50, 60, 0, reinterpret_cast<wl_surface*>(&other)));
    // The move comes on the window's own surface, so it would drag the window had the foreign
    // press begun anything.
    input_.PointerMoved(window_.Surface, 500, 500);
    EXPECT_FALSE(input_.IsDragging());
    EXPECT_EQ(Window().Left, 300);

    input_.Stop();
    Drag(50, 60, 550, 360);
    EXPECT_EQ(Window().Left, 300);
}

TEST_F(MainWindowInputTest, TheKeyboardIsWantedWhileThePointerIsOnTheWindowOrDragsIt)
{
    input_.PointerEntered(window_.Surface, 5, 5, 1);
    EXPECT_TRUE(window_.KeyboardWanted);
    input_.ButtonChanged(Button(MouseButton::Left, true, 5, 5));
    // The pointer leaves with the button still down: the drag alone keeps the keyboard wanted, and
    // the release then gives it up.
    input_.PointerLeft(window_.Surface);
    EXPECT_TRUE(window_.KeyboardWanted);
    input_.ButtonChanged(Button(MouseButton::Left, false, 5, 5));
    EXPECT_FALSE(window_.KeyboardWanted);
}

}  // namespace
