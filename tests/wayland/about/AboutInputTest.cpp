// The About window's input between the seat's events and AboutBox (the real one, over a fake
// window), with a seat that offers no relative motion: the surface-local places then count from
// where the window is now.
#include "desktop/wayland/AboutInput.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <string>
#include <utility>
#include <vector>

#include "look/AboutWindowLook.h"
#include "tests/about/FakeProcessor.h"

namespace {

// Gives a control's index in the designed list. The fixture builds AboutBox from the same list, so
// the fake window and the box mean the same control by it. An unknown name throws, so a renamed
// control stops the test instead of pointing at another one.
std::size_t ControlNamed(const char* name)
{
    const std::vector<AboutControlLook> controls = DesignedAboutWindow().Controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].Name == name) return i;
    throw std::out_of_range(name);
}

// The window on screen as AboutBox and the input see it: up, at a place, with OK and the website
// link where the areas say (window pixels) and the background everywhere else.
class FakeAboutWindow final : public AboutWindowPort, public AboutInputWindow {
public:
    // Not a real surface, only an address to be compared with the one in each event; it must not
    // be handed to libwayland.
    wl_surface* Surface = reinterpret_cast<wl_surface*>(&surfaceTag_);
    double Scale = 1.0;
    bool Shown = true;
    bool OkPressed = false;
    PixelRect Place{400, 300, 569, 320};
    std::vector<std::pair<PixelRect, std::size_t>> Areas{{PixelRect{250, 256, 68, 33}, ControlNamed("okButton")},
        {PixelRect{19, 150, 48, 14}, ControlNamed("websiteLink")}};
    // What the box and the input asked for, in order, so that tests can check both the number of
    // calls and their content.
    std::vector<std::string> Opened;
    std::vector<std::string> Cursors;

    // AboutWindowPort
    void SetLabelText(std::size_t, const std::string&) override {}
    void ShowOkPressed(bool pressed) override { OkPressed = pressed; }
    bool IsShown() const override { return Shown; }
    void ShowWindow() override { Shown = true; }
    void HideWindow() override { Shown = false; }
    void RaiseWindow() override {}
    PixelRect Frame() const override { return Place; }
    // Frame and InputFrame both answer from Place, so a move made here is what the input sees at
    // the next motion. The drag test depends on that.
    void MoveTo(WindowPosition position) override
    {
        Place.Left = position.Left;
        Place.Top = position.Top;
    }
    MonitorSet Monitors() const override { return MonitorSet{{PixelRect{0, 0, 1280, 800}}, 0}; }
    WindowPosition Pointer() const override { return {}; }
    bool StartBrowser(const std::string& address) override
    {
        Opened.push_back(address);
        return true;
    }
    bool OpenWithDesktop(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}

    // AboutInputWindow
    wl_surface* InputSurface() override { return Shown ? Surface : nullptr; }
    double InputScale() override { return Scale; }
    PixelRect InputFrame() override { return Place; }
    AboutControlAt ControlAt(int x, int y) override
    {
        // x and y are window pixels, already scaled by the input. The first area holding the pixel
        // wins, and a place in none of them is the background.
        for (const auto& [area, control] : Areas)
            if (area.Contains(PixelRect{x, y, 1, 1})) return control;
        return std::nullopt;
    }
    AboutCursor CursorOver(AboutControlAt control) override
    {
        // Over the background control is empty, which equals no index, so the arrow is chosen.
        return control == ControlNamed("websiteLink") ? AboutCursor::Hand : AboutCursor::Arrow;
    }
    void ShowCursor(AboutCursor cursor, std::uint32_t serial) override
    {
        // Shape and serial are kept together, since the cursor test checks which entry each
        // request belongs to.
        Cursors.push_back((cursor == AboutCursor::Hand ? "hand #" : "arrow #") + std::to_string(serial));
    }

private:
    char surfaceTag_ = 0;
};

class AboutInputTest : public testing::Test {
protected:
    PointerButtonChange Button(bool pressed, double x, double y, MouseButton button = MouseButton::Left)
    {
        clock_ += 1000;  // never a double-click
        return PointerButtonChange{
            .Surface = window_.Surface, .X = x, .Y = y, .Button = button, .Pressed = pressed, .TimeMs = clock_};
    }

    // A press at one surface-local place, moves through the others, and the release at the last.
    void Click(std::vector<PointF> path)
    {
        // The path needs at least one place, as its ends serve for the press and the release. The
        // pointer enters anew on each call, so clicks can follow one another in a test.
        input_.PointerEntered(window_.Surface, path.front().X, path.front().Y, 1);
        input_.ButtonChanged(Button(true, path.front().X, path.front().Y));
        for (const PointF& at : path) input_.PointerMoved(window_.Surface, at.X, at.Y);
        input_.ButtonChanged(Button(false, path.back().X, path.back().Y));
    }

    FakeProcessor processor_;
    FakeAboutWindow window_;
    // box_ is built on window_ and processor_, and input_ on the seat, the box and the window, so
    // the order of these members matters.
    AboutBox box_{window_, processor_, DesignedAboutWindow().Controls};
    // No compositor stands behind this seat: the tests call the input's handlers themselves.
    WaylandSeat seat_{nullptr};
    AboutInput input_{seat_, box_, window_};
    std::uint32_t clock_ = 0;
};

TEST_F(AboutInputTest, OkClosesTheWindowOnlyWhenPressedAndReleasedOnIt)
{
    struct Case {
        const char* what;
        std::vector<PointF> path;  // surface-local, logical
        bool closes;
    };
    // OK covers 250 to 318 across and 256 to 289 down, so (260, 260), (300, 280) and (270, 270)
    // are on it, while (240, 260) is ten pixels to its left.
    const Case cases[] = {
        {"pressed and released on OK", {{260, 260}, {300, 280}}, true},
        {"slid off OK before the release", {{260, 260}, {200, 200}}, false},
        {"slid off and back onto OK", {{260, 260}, {200, 200}, {270, 270}}, true},
        {"pressed beside OK, released on it", {{240, 260}, {260, 260}}, false},
    };
    for (const Case& c : cases) {
        // The box and the input live on through all the cases, so a press left over from one would
        // spoil the next; only the window has to be shown again.
        window_.Shown = true;
        Click(c.path);
        EXPECT_EQ(!window_.Shown, c.closes) << c.what;
        EXPECT_FALSE(window_.OkPressed) << c.what << ": OK back at rest";
    }
}

TEST_F(AboutInputTest, OkShowsHeldOnlyWhileThePointerIsOnIt)
{
    input_.PointerEntered(window_.Surface, 260, 260, 1);
    input_.ButtonChanged(Button(true, 260, 260));
    EXPECT_TRUE(window_.OkPressed);
    input_.PointerMoved(window_.Surface, 100, 100);
    EXPECT_FALSE(window_.OkPressed);
    // The button shows held again without a new press, because sliding off does not end the press.
    input_.PointerMoved(window_.Surface, 262, 262);
    EXPECT_TRUE(window_.OkPressed);
}

TEST_F(AboutInputTest, AtScaleTwoTheSurfacePlacesAreHalfTheWindowPixels)
{
    // OK lies at 250..318 window pixels: at scale 2 that is 125..159 on the surface.
    window_.Scale = 2.0;
    // At scale 2 these places are (260, 260) and (300, 280) in window pixels, both on OK. Taken
    // unscaled they would be on the background and the window would stay open.
    Click({{130, 130}, {150, 140}});
    EXPECT_FALSE(window_.Shown);
}

TEST_F(AboutInputTest, EscapeAndReturnCloseTheWindowOtherKeysDoNot)
{
    struct Case {
        std::uint32_t symbol;
        bool pressed;
        bool onOurs;
        bool closes;
    };
    const Case cases[] = {
        {XKB_KEY_Escape, true, true, true}, {XKB_KEY_Return, true, true, true}, {XKB_KEY_KP_Enter, true, true, true},
        {XKB_KEY_a, true, true, false}, {XKB_KEY_Escape, false, true, false},  // a release alone
        {XKB_KEY_Escape, true, false, false},                                  // another surface has the keyboard
    };
    // Only its address matters: it differs from the window's surface, as another surface's would.
    char elsewhere = 0;
    for (const Case& c : cases) {
        window_.Shown = true;
        input_.KeyChanged(KeyChange{.Surface = c.onOurs ? window_.Surface : reinterpret_cast<wl_surface*>(&elsewhere),
            .Symbol = c.symbol,
            .Pressed = c.pressed});
        EXPECT_EQ(!window_.Shown, c.closes)
            << "key " << c.symbol << (c.pressed ? " pressed" : " released") << (c.onOurs ? "" : " elsewhere");
    }
}

TEST_F(AboutInputTest, ALinkClickedStartsTheBrowserOnce)
{
    Click({{30, 155}, {35, 157}});
    ASSERT_EQ(window_.Opened.size(), 1u);
    // rfind with a start of 0 can match only at the beginning, so this checks that the address
    // starts with the scheme.
    EXPECT_EQ(window_.Opened[0].rfind("http://", 0), 0u) << window_.Opened[0];
    EXPECT_TRUE(window_.Shown);

    // Pressed on the link, released on OK: neither is clicked.
    Click({{30, 155}, {260, 260}});
    // Still the one address from the first click.
    EXPECT_EQ(window_.Opened.size(), 1u);
    EXPECT_TRUE(window_.Shown);
}

TEST_F(AboutInputTest, ADragMovesTheWindowByThePointersMotionAtTheScale)
{
    window_.Scale = 2.0;
    input_.PointerEntered(window_.Surface, 100, 5, 1);
    // (100, 5) is (200, 10) in window pixels, on the background, where a press starts a drag.
    input_.ButtonChanged(Button(true, 100, 5));
    ASSERT_TRUE(box_.Dragging());
    // Each place relative to where the surface is now: the window follows without shaking.
    input_.PointerMoved(window_.Surface, 110, 8);
    EXPECT_EQ(window_.Place.Left, 420);
    EXPECT_EQ(window_.Place.Top, 306);
    // With the window now at 420, the pointer is at 420 + 95 * 2 = 610, against 400 + 100 * 2 =
    // 600 at the press, so the left edge is 400 + 10 = 410. Subtracting the last surface place
    // instead would give 420 - 30 = 390, because the surface has moved in between.
    input_.PointerMoved(window_.Surface, 95, 5);
    EXPECT_EQ(window_.Place.Left, 410);
    EXPECT_EQ(window_.Place.Top, 306);
    input_.ButtonChanged(Button(false, 95, 5));
    EXPECT_FALSE(box_.Dragging());
    input_.PointerMoved(window_.Surface, 50, 50);
    EXPECT_EQ(window_.Place.Left, 410) << "no drag after the release";
}

TEST_F(AboutInputTest, ThePointerTakenAwayMidPressClicksNothing)
{
    input_.PointerEntered(window_.Surface, 260, 260, 1);
    input_.ButtonChanged(Button(true, 260, 260));
    input_.PointerLeft(window_.Surface);
    EXPECT_FALSE(window_.OkPressed);
    input_.PointerEntered(window_.Surface, 260, 260, 2);
    // The release lands on OK, but the press was dropped when the pointer left, so this is no
    // click.
    input_.ButtonChanged(Button(false, 260, 260));
    EXPECT_TRUE(window_.Shown);
}

TEST_F(AboutInputTest, AnotherSurfacesPointerReachesNothing)
{
    char tag = 0;
    auto* other = reinterpret_cast<wl_surface*>(&tag);
    input_.PointerEntered(other, 260, 260, 1);
    PointerButtonChange press = Button(true, 260, 260);
    // Button fills in the window's own surface, so it is replaced here. The places are those of
    // OK: the window would close if the surface were not compared.
    press.Surface = other;
    input_.ButtonChanged(press);
    PointerButtonChange release = Button(false, 260, 260);
    release.Surface = other;
    input_.ButtonChanged(release);
    EXPECT_TRUE(window_.Shown);
    EXPECT_TRUE(window_.Cursors.empty());
}

TEST_F(AboutInputTest, TheCursorIsNamedOnEntryAndWhenItsShapeChanges)
{
    input_.PointerEntered(window_.Surface, 30, 155, 5);  // on the link
    input_.PointerMoved(window_.Surface, 32, 156);
    input_.PointerMoved(window_.Surface, 200, 100);  // the background
    input_.PointerLeft(window_.Surface);
    input_.PointerEntered(window_.Surface, 200, 100, 9);
    // The move within the link adds nothing. The arrow after it carries serial 5, because a motion
    // has no serial of its own and the last entry's is used. The second entry names the arrow
    // again although the shape is the same, since Wayland leaves the cursor undefined on entry
    // until the client sets it.
    EXPECT_EQ(window_.Cursors, (std::vector<std::string>{"hand #5", "arrow #5", "arrow #9"}));
}

}  // namespace
