/*
 * Drives an AboutBox through a fake window and a fake processor and checks what the box asks of
 * them. The fixture turns desktop pointer positions into window offsets and control names into
 * indexes, then hands them to the box as presses, moves and releases. The box answers through the
 * window port, where the fake records the calls and keeps the frame, the texts and the shown state
 * for the tests to compare. Most tests call Show first, because that places the window, and later
 * positions are reckoned from there. Tables of named cases cover placing, hiding, dragging,
 * clicking, links and keys.
 */
#include "behaviour/AboutBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "about/ProcessorProbe.h"
#include "tests/about/FakeProcessor.h"
#include "app/SiteAddress.h"

// So that a failed comparison shows the position rather than its bytes.
void PrintTo(const WindowPosition& position, std::ostream* out)
{
    *out << "(" << position.Left << ", " << position.Top << ")";
}

// Stands outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of
// the argument's type.
void PrintTo(MouseButton button, std::ostream* out)
{
    *out << (button == MouseButton::Left    ? "left button"
             : button == MouseButton::Right ? "right button"
                                            : "middle button");
}

namespace {

// Keeps what a real window would: whether it is up, where it is, its lines. Every call that
// changes the window is written to `calls`, so the order of the steps can be checked.
class FakeWindow : public AboutWindowPort {
public:
    // Holds the changes to the window itself. Browser starts, desktop openings and error texts go
    // to Opened and Errors instead, so a test can require that a link leaves this list empty.
    std::vector<std::string> Calls;
    bool Shown = false;
    // Left, top, width and height. The size stays as given here when the box moves the window, and
    // the expected centred positions in the tests are worked out from 569 by 320.
    PixelRect FrameRect{0, 0, 569, 320};
    // The monitors' rectangles, then the index of the primary one in that list.
    MonitorSet Desktop{{PixelRect{0, 0, 1920, 1080}}, 0};
    WindowPosition PointerAt{100, 100};
    std::map<std::string, std::string> Texts;  // by control name
    bool OkPressed = false;
    // The answers StartBrowser and OpenWithDesktop give. Setting them to false makes the box go on
    // to its next way of showing a page.
    bool BrowserStarts = true;
    bool DesktopOpens = true;
    // Attempts in order, failed ones included, each with "browser " or "desktop " before the
    // address.
    std::vector<std::string> Opened;
    std::vector<std::string> Errors;

    void SetLabelText(std::size_t control, const std::string& text) override
    {
        // The index is turned into the control's name, so the tests don't depend on the order of
        // the controls. An index past the end throws from at().
        const std::string name = DesignedAboutWindow().Controls.at(control).Name;
        Texts[name] = text;
        Calls.push_back("text " + name);
    }
    void ShowOkPressed(bool pressed) override
    {
        // Telling the window a state it already has fails the test, so a box that repeated itself
        // on each move would be caught in whichever test it happened.
        EXPECT_NE(pressed, OkPressed) << "told only of changes";
        OkPressed = pressed;
        Calls.push_back(pressed ? "ok pressed" : "ok at rest");
    }
    bool IsShown() const override { return Shown; }
    void ShowWindow() override
    {
        Shown = true;
        Calls.push_back("show");
    }
    void HideWindow() override
    {
        Shown = false;
        Calls.push_back("hide");
    }
    void RaiseWindow() override { Calls.push_back("raise"); }
    PixelRect Frame() const override { return FrameRect; }
    void MoveTo(WindowPosition position) override
    {
        FrameRect.Left = position.Left;
        FrameRect.Top = position.Top;
        Calls.push_back("move");
    }
    MonitorSet Monitors() const override { return Desktop; }
    WindowPosition Pointer() const override { return PointerAt; }
    bool StartBrowser(const std::string& address) override
    {
        Opened.push_back("browser " + address);
        return BrowserStarts;
    }
    bool OpenWithDesktop(const std::string& address) override
    {
        Opened.push_back("desktop " + address);
        return DesktopOpens;
    }
    void ShowError(const std::string& text) override { Errors.push_back(text); }
};

// Cases are shown by their names when a test fails.
template <typename Case>
requires requires(const Case& c) { c.Name; }
// The constraint keeps this template to types with a Name member, so it doesn't compete for the
// printing of other types. The case structs lie in this same unnamed namespace, which is where
// GoogleTest looks for it.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

WindowPosition PositionOf(const PixelRect& frame) { return {frame.Left, frame.Top}; }

// The control of that name as the window reports it; "" for the bare background.
AboutControlAt ControlNamed(const std::string& name)
{
    if (name.empty()) return std::nullopt;
    const std::vector<AboutControlLook> controls = DesignedAboutWindow().Controls;
    for (std::size_t index = 0; index < controls.size(); ++index)
        if (controls[index].Name == name) return index;
    // A misspelt name marks the test as failed but lets it run on as if the pointer were over the
    // background.
    ADD_FAILURE() << "no control " << name;
    return std::nullopt;
}

// Fresh fakes and a fresh box for each test. The processor and the window are declared before the
// box because members are built in that order and the box is built from both.
class AboutBoxTest : public ::testing::Test {
protected:
    FakeProcessor processor;
    FakeWindow window;
    AboutBox box{window, processor, DesignedAboutWindow().Controls};

    // The pointer as the desktop sees it, handed on in window pixels against where the window is
    // now, with the control under it.
    void Press(MouseButton button, WindowPosition pointer, const std::string& control = "",
        AboutPress press = AboutPress::Single)
    {
        box.PointerPressed(button, press, ControlNamed(control), pointer.Left - window.FrameRect.Left,
            pointer.Top - window.FrameRect.Top);
    }
    void MoveTo(WindowPosition pointer, const std::string& control = "")
    {
        // The offset is taken from the frame as it stands at this call. With the frame at (675,
        // 380) a grab at (715, 410) is reported as (40, 30). Moving to (745, 430) reports (70,
        // 50), the box shifts the frame by (30, 20), and the same desktop point then reports (40,
        // 30) again.
        box.PointerMoved(
            ControlNamed(control), pointer.Left - window.FrameRect.Left, pointer.Top - window.FrameRect.Top);
    }
    void Release(MouseButton button, const std::string& control = "")
    {
        // A release carries no position, only the control under the pointer. Left out, the control
        // is the background, so the release can't complete a click.
        box.PointerReleased(button, ControlNamed(control));
    }
};

// ---- showing

TEST_F(AboutBoxTest, ShowingFromHiddenFillsTheLinesAndCentresBeforeTheWindowAppears)
{
    box.Show();

    // The order matters: texts and place are set while the window is still hidden, so it never
    // shows old lines or jumps after it appears.
    EXPECT_EQ(window.Calls,
        (std::vector<std::string>{"text brandValue", "text typeValue", "text speedValue", "move", "show"}));
    EXPECT_EQ(window.Texts, (std::map<std::string, std::string>{{"brandValue", "Fake Core 9000 @ 2.40GHz"},
                                {"typeValue", "4 cores,  64 bits processor"}, {"speedValue", "2400 MHz  (estimated)"}}))
        << "each line in the label the look gives it, and no other label touched";
    // (1920 - 569) / 2 is 675.5, cut to 675, and (1080 - 320) / 2 is 380.
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{675, 380}));
}

TEST_F(AboutBoxTest, ShowingWhileShownOnlyRaises)
{
    box.Show();
    window.Calls.clear();
    // A new measurement would now give another speed, so the unchanged text below shows that none
    // was made.
    processor.TicksPerRead = 1'000'000'000;
    const int reads = processor.CounterReads;

    box.Show();

    EXPECT_EQ(window.Calls, std::vector<std::string>{"raise"});
    EXPECT_EQ(processor.CounterReads, reads) << "nothing measured";
    EXPECT_EQ(window.Texts["speedValue"], "2400 MHz  (estimated)");
}

TEST_F(AboutBoxTest, EachShowingFromHiddenMeasuresAfreshButCentresOnlyTheFirstTime)
{
    box.Show();
    // Dragged away by the title band, then put away with OK.
    Press(MouseButton::Left, {875, 400}, "titleBand");
    // The press was 200 right of and 20 below the corner at (675, 380). The pointer goes 100 left
    // and 50 down, and the frame follows to (575, 430).
    MoveTo({775, 450});
    Release(MouseButton::Left);
    ASSERT_EQ(PositionOf(window.FrameRect), (WindowPosition{575, 430}));
    box.OkClicked();
    ASSERT_FALSE(window.Shown);

    processor.TicksPerRead = 1'000'000'000;
    // Centring on this larger desktop would give (1635, 920), so a second placing could not pass
    // unnoticed.
    window.Desktop = {{PixelRect{0, 0, 3840, 2160}}, 0};
    window.Calls.clear();
    box.Show();

    EXPECT_EQ(window.Calls, (std::vector<std::string>{"text brandValue", "text typeValue", "text speedValue", "show"}))
        << "not placed again";
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{575, 430}));
    EXPECT_EQ(window.Texts["speedValue"], "2000 MHz  (estimated)");
}

TEST(AboutTitle, NameTwoSpacesVersion) { EXPECT_EQ(AboutTitleText(), "Sorvane  1.20"); }

TEST(AboutCursor, AHandOverALinkOnlyTheArrowElsewhere)
{
    EXPECT_EQ(AboutCursorOver(AboutControlKind::Link), AboutCursor::Hand);
    // The empty optional stands for a pointer over no control at all.
    for (const std::optional<AboutControlKind> other : {std::optional<AboutControlKind>{},
             std::optional{AboutControlKind::Label}, std::optional{AboutControlKind::Picture},
             std::optional{AboutControlKind::Outline}, std::optional{AboutControlKind::OkButton}})
        EXPECT_EQ(AboutCursorOver(other), AboutCursor::Arrow);
}

// Desktop is left, top, width and height. Expected is the window's corner in the same desktop
// coordinates, so it can be negative or lie past the primary monitor's corner.
struct PlaceCase {
    const char* Name;
    PixelRect Desktop;
    WindowPosition Expected;
};

class CentringTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CentringTest, CentresOnTheDesktopNeverBeforeItsCorner)
{
    EXPECT_EQ(AboutCentredPosition(GetParam().Desktop, 569, 320), GetParam().Expected);
}

// Half the spare room is added to the desktop's corner, with fractions cut: 1024 - 569 leaves 455,
// so 227, and 769 - 320 leaves 449, so 224. On 500 by 300 the spare room is negative and counts as
// zero. From -1280 with a width of 3200, the offset 1315 gives 35.
INSTANTIATE_TEST_SUITE_P(Desktops, CentringTest,
    ::testing::Values(PlaceCase{"FullHd", {0, 0, 1920, 1080}, {675, 380}},
        PlaceCase{"OddRemainderTruncates", {0, 0, 1024, 769}, {227, 224}},
        PlaceCase{"SmallerThanWindowStaysAtOrigin", {0, 0, 500, 300}, {0, 0}},
        PlaceCase{"MonitorLeftOfPrimary", {-1280, 0, 3200, 1080}, {-1280 + 1315, 380}},
        PlaceCase{"MonitorAbovePrimary", {0, -1080, 1920, 2160}, {675, -1080 + 920}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- hiding

struct HideCase {
    const char* Name;
    // The member function that hides the window. All the routes have to share this signature.
    void (AboutBox::*route)();
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// Test and a second Test base would be ambiguous. The other parameterised fixtures built on
// AboutBoxTest do the same.
class AboutHideTest : public AboutBoxTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(AboutHideTest, HidesKeepsThePlaceAndDropsADrag)
{
    box.Show();
    // A left press on the background, 25 right of and 20 below the corner, starts the drag that
    // hiding has to end.
    Press(MouseButton::Left, {700, 400});
    window.Calls.clear();

    (box.*GetParam().route)();

    EXPECT_EQ(window.Calls, std::vector<std::string>{"hide"});
    EXPECT_FALSE(box.Dragging()) << "the release will never arrive once the window is gone";

    box.Show();
    // A drag that had outlived the hiding would carry the frame by (50, 50) to (725, 430).
    MoveTo({750, 450});
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{675, 380}));
}

INSTANTIATE_TEST_SUITE_P(Routes, AboutHideTest,
    ::testing::Values(HideCase{"Ok", &AboutBox::OkClicked}, HideCase{"CloseRequest", &AboutBox::CloseRequested},
        HideCase{"AnyOtherHiding", &AboutBox::Hide}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- dragging

struct DragCase {
    const char* Name;
    const char* Control;  // under the pointer at the press; "" for the background
    // Button and Press together say how the pointer goes down. Drags is the expected answer, which
    // also decides whether the frame should follow the pointer or stay at its start.
    MouseButton Button;
    AboutPress Press;
    bool Drags;
};

class AboutDragTest : public AboutBoxTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AboutDragTest, TheGrabbedPointStaysUnderThePointer)
{
    const DragCase& c = GetParam();
    box.Show();
    const WindowPosition start = PositionOf(window.FrameRect);
    const WindowPosition grab{start.Left + 40, start.Top + 30};

    // The control is named by the case and not looked up from the point, so the same grab point
    // serves each case wherever the control really lies.
    Press(c.Button, grab, c.Control, c.Press);
    EXPECT_EQ(box.Dragging(), c.Drags);

    // From a start at (675, 380) the grab is at (715, 410). A drag should put the frame at (705,
    // 400), leave it there for the repeated point, and then bring it to (630, 365).
    const std::vector<WindowPosition> path{{grab.Left + 30, grab.Top + 20},
        {grab.Left + 30, grab.Top + 20},  // same spot again: no creep
        {grab.Left - 45, grab.Top - 15}};
    for (const WindowPosition& pointer : path) {
        MoveTo(pointer, c.Control);
        // Reckoned from the start and the grab, not from the previous step, so an error that
        // builds up from move to move shows.
        const WindowPosition expected =
            c.Drags ? WindowPosition{start.Left + pointer.Left - grab.Left, start.Top + pointer.Top - grab.Top} : start;
        EXPECT_EQ(PositionOf(window.FrameRect), expected) << pointer.Left << "," << pointer.Top;
    }
    // Let go off the control, so that no click on OK or a link closes the window or opens a page.
    Release(c.Button);
    EXPECT_FALSE(box.Dragging());
    EXPECT_TRUE(window.Shown);
    EXPECT_TRUE(window.Opened.empty());
}

// A left press drags from the background, the emblem and the title band, and a double press on the
// background drags as a single one does. Labels, links and OK don't drag, not even the caption
// that lies over the band. Right and middle presses don't drag either.
INSTANTIATE_TEST_SUITE_P(Presses, AboutDragTest,
    ::testing::Values(DragCase{"BackgroundLeft", "", MouseButton::Left, AboutPress::Single, true},
        DragCase{"BackgroundDoubleLeft", "", MouseButton::Left, AboutPress::Double, true},
        DragCase{"EmblemLeft", "emblem", MouseButton::Left, AboutPress::Single, true},
        DragCase{"TitleBandLeft", "titleBand", MouseButton::Left, AboutPress::Single, true},
        DragCase{"BackgroundRight", "", MouseButton::Right, AboutPress::Single, false},
        DragCase{"BackgroundMiddle", "", MouseButton::Middle, AboutPress::Single, false},
        DragCase{"TitleBandRight", "titleBand", MouseButton::Right, AboutPress::Single, false},
        DragCase{"TitleLabel", "titleLabel", MouseButton::Left, AboutPress::Single, false},
        DragCase{"BandCaptionOverTheBand", "bandCaption", MouseButton::Left, AboutPress::Single, false},
        DragCase{"ValueLabel", "brandValue", MouseButton::Left, AboutPress::Single, false},
        DragCase{"Link", "websiteLink", MouseButton::Left, AboutPress::Single, false},
        DragCase{"Ok", "okButton", MouseButton::Left, AboutPress::Single, false},
        DragCase{"OkDouble", "okButton", MouseButton::Left, AboutPress::Double, false}),
    [](const auto& info) { return std::string(info.param.Name); });

class ReleaseTest : public AboutBoxTest, public ::testing::WithParamInterface<MouseButton> {};

TEST_P(ReleaseTest, ReleasingAnyButtonEndsTheDrag)
{
    box.Show();
    const WindowPosition start = PositionOf(window.FrameRect);
    Press(MouseButton::Left, {start.Left + 400, start.Top + 150});
    // A drag starts with the left button but ends on the release of any. Clicks differ: a right
    // release while the left button is held leaves a pending click alive, as
    // RightReleaseWhileLeftHeld below expects.
    Release(GetParam());
    EXPECT_FALSE(box.Dragging());
    // A live drag would shift the frame by (25, 25).
    MoveTo({start.Left + 425, start.Top + 175});
    EXPECT_EQ(PositionOf(window.FrameRect), start);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReleaseTest,
    ::testing::Values(MouseButton::Left, MouseButton::Right, MouseButton::Middle), [](const auto& info) {
        // GoogleTest needs a distinct, non-empty name of letters, digits or underscores for each
        // parameter, so the printed form "left button" with its space can't serve here.
        switch (info.param) {
        case MouseButton::Left: return std::string("Left");
        case MouseButton::Right: return std::string("Right");
        case MouseButton::Middle: return std::string("Middle");
        }
        return std::string("Unknown");
    });

TEST_F(AboutBoxTest, LosingTheMouseEndsTheDrag)
{
    box.Show();
    const WindowPosition start = PositionOf(window.FrameRect);
    Press(MouseButton::Left, {start.Left + 400, start.Top + 150});
    // No release follows, so this call alone has to end the drag.
    box.PointerLost();
    EXPECT_FALSE(box.Dragging());
    MoveTo({start.Left + 425, start.Top + 175});
    EXPECT_EQ(PositionOf(window.FrameRect), start);
}

TEST_F(AboutBoxTest, MovesWithoutAPressDoNothing)
{
    box.Show();
    // Drops what Show recorded, so that an empty list means the move itself did nothing.
    window.Calls.clear();
    MoveTo({100, 100});
    EXPECT_TRUE(window.Calls.empty());
}

// ---- clicks: a press and a release with the left button on the same link or OK

struct ClickCase {
    const char* Name;
    // What the window reports, in order: "press X", "double X", "right X" (a right press),
    // "move X", "release X", "right-release X", "lost"; X a control's name, or nothing for the
    // background.
    std::vector<std::string> Events;
    // An empty string is a real entry, the website's own page, while an empty list means that
    // nothing was opened.
    std::vector<std::string> Opened;  // pages opened, as the browser was asked
    bool Hidden;
};

class AboutClickTest : public AboutBoxTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AboutClickTest, OnlyAPressAndReleaseOnOneControlClicks)
{
    box.Show();
    // The events all happen at this one point and only the named control changes. Whether a click
    // counts therefore rests on the controls, not on the distance moved.
    const WindowPosition at{PositionOf(window.FrameRect).Left + 30, PositionOf(window.FrameRect).Top + 160};
    for (const std::string& event : GetParam().Events) {
        const std::size_t space = event.find(' ');
        // For an event without a space, such as "press" or "lost", find gives npos and substr
        // returns the whole text.
        const std::string verb = event.substr(0, space);
        // The check for npos is needed: npos + 1 wraps to 0, and the verb itself would be taken as
        // the control's name.
        const std::string control = space == std::string::npos ? "" : event.substr(space + 1);
        if (verb == "press")
            Press(MouseButton::Left, at, control);
        else if (verb == "double")
            Press(MouseButton::Left, at, control, AboutPress::Double);
        else if (verb == "right")
            Press(MouseButton::Right, at, control);
        else if (verb == "move")
            MoveTo(at, control);
        else if (verb == "release")
            Release(MouseButton::Left, control);
        else if (verb == "right-release")
            Release(MouseButton::Right, control);
        else if (verb == "lost")
            box.PointerLost();
        else
            FAIL() << "no such event: " << event;
    }
    std::vector<std::string> expected;
    // The browser always starts in these cases, so no desktop attempt is expected. Comparing whole
    // lists also catches a page opened twice or one opened in a case that expects none.
    for (const std::string& page : GetParam().Opened) expected.push_back("browser " + SiteAddress(page));
    EXPECT_EQ(window.Opened, expected);
    EXPECT_EQ(window.Shown, !GetParam().Hidden);
    EXPECT_FALSE(window.OkPressed) << "OK at rest once the button is up";
}

// Leaving the pressed control and coming back still clicks; letting go elsewhere, on another link
// or after losing the mouse doesn't. OK's outline is a control of its own, so a release there is
// off the button. In DoubleClickOpensOnce the second press arrives as a double one, and its
// release must not open the page again.
INSTANTIATE_TEST_SUITE_P(Sequences, AboutClickTest,
    ::testing::Values(ClickCase{"LinkClicked", {"press termsLink", "release termsLink"}, {"/terms.htm"}, false},
        ClickCase{"LinkSlidOffAndBack", {"press termsLink", "move", "move termsLink", "release termsLink"},
            {"/terms.htm"}, false},
        ClickCase{"LinkReleasedOffIt", {"press termsLink", "move", "release"}, {}, false},
        ClickCase{"LinkReleasedOnAnother", {"press termsLink", "release contactLink"}, {}, false},
        ClickCase{"PressedElsewhereReleasedOnLink", {"press", "release termsLink"}, {}, false},
        ClickCase{"RightButtonOnLink", {"right termsLink", "right-release termsLink"}, {}, false},
        ClickCase{"RightReleaseWhileLeftHeld", {"press termsLink", "right-release termsLink", "release termsLink"},
            {"/terms.htm"}, false},
        ClickCase{"DoubleClickOpensOnce",
            {"press websiteLink", "release websiteLink", "double websiteLink", "release websiteLink"}, {""}, false},
        ClickCase{"MouseTakenAway", {"press contactLink", "lost", "release contactLink"}, {}, false},
        ClickCase{"OkClicked", {"press okButton", "release okButton"}, {}, true},
        ClickCase{"OkReleasedOnItsOutline", {"press okButton", "release okOutline"}, {}, false},
        ClickCase{"OkSlidOffAndBack", {"press okButton", "move", "move okButton", "release okButton"}, {}, true},
        ClickCase{"OkReleasedOffIt", {"press okButton", "move", "release"}, {}, false},
        ClickCase{"LabelIsNoButton", {"press titleLabel", "release titleLabel"}, {}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutBoxTest, OkShowsHeldWhileTheButtonIsDownOverIt)
{
    box.Show();
    const WindowPosition at{700, 600};
    window.Calls.clear();
    // Traced through: the press shows OK held, a move over it changes nothing, the outline puts it
    // at rest, the background changes nothing, and the way back shows it held again. That makes
    // three calls for six events.
    Press(MouseButton::Left, at, "okButton");
    MoveTo(at, "okButton");
    MoveTo(at, "okOutline");
    MoveTo(at, "");
    MoveTo(at, "okButton");
    Release(MouseButton::Right, "okButton");
    EXPECT_EQ(window.Calls, (std::vector<std::string>{"ok pressed", "ok at rest", "ok pressed"}))
        << "held again when the pointer comes back; the right button changes nothing";

    Release(MouseButton::Left, "");
    EXPECT_EQ(window.Calls.back(), "ok at rest");
    EXPECT_TRUE(window.Shown) << "let go off the button: no click";
}

struct LetGoCase {
    const char* Name;
    // A plain function pointer, which the lambdas below can fill because they capture nothing.
    void (*LetGo)(AboutBox&);
};

class OkLetGoTest : public AboutBoxTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(OkLetGoTest, OkComesBackToRestWhenThePressCannotEndInAClick)
{
    box.Show();
    Press(MouseButton::Left, {700, 600}, "okButton");
    // Makes sure OK was held at all, or the check after letting go would pass without testing
    // anything.
    ASSERT_TRUE(window.OkPressed);
    GetParam().LetGo(box);
    EXPECT_FALSE(window.OkPressed);
    // Brings the window back after Hide or Escape; after a lost pointer it is still up. In each
    // case the window is shown before the late release, so a click wrongly completed would hide
    // it.
    box.Show();
    Release(MouseButton::Left, "okButton");
    EXPECT_TRUE(window.Shown) << "the press was dropped: its release clicks nothing";
}

INSTANTIATE_TEST_SUITE_P(Ways, OkLetGoTest,
    ::testing::Values(LetGoCase{"MouseTakenAway", [](AboutBox& b) { b.PointerLost(); }},
        LetGoCase{"Hidden", [](AboutBox& b) { b.Hide(); }},
        LetGoCase{"Escape", [](AboutBox& b) { b.KeyPressed(AboutKey::Escape); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the monitor it opens on

struct MonitorCase {
    const char* Name;
    // The rectangles and the index of the primary, as in the fake window. Expected is the whole
    // rectangle of the chosen monitor, not a position on it.
    MonitorSet Monitors;
    WindowPosition Pointer;
    PixelRect Expected;
};

class OpeningMonitorTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(OpeningMonitorTest, ThePointersMonitorElseThePrimaryElseTheOrigin)
{
    EXPECT_EQ(AboutOpeningMonitor(GetParam().Monitors, GetParam().Pointer), GetParam().Expected);
}

const PixelRect Primary{0, 0, 1920, 1080};
// Covers x from -1280 to -1 and y from 56 to 1079. Its top lies 56 below the primary's, which
// leaves a strip above it that belongs to no monitor.
const PixelRect LeftOfPrimary{-1280, 56, 1280, 1024};

// (-1, 56) is the last column and first row of the left monitor, so it tests the edges. (-100, 20)
// falls in the strip above it and goes to the primary. In PointerOffEveryMonitor the index is 0,
// which makes the left one primary: the index decides, not the corner at (0, 0). An empty list
// must not be indexed at all.
INSTANTIATE_TEST_SUITE_P(Desktops, OpeningMonitorTest,
    ::testing::Values(MonitorCase{"PointerOnPrimary", {{LeftOfPrimary, Primary}, 1}, {500, 500}, Primary},
        MonitorCase{"PointerOnTheOther", {{LeftOfPrimary, Primary}, 1}, {-1, 56}, LeftOfPrimary},
        MonitorCase{"PointerInAGapBetweenMonitors", {{LeftOfPrimary, Primary}, 1}, {-100, 20}, Primary},
        MonitorCase{"PointerOffEveryMonitor", {{LeftOfPrimary, Primary}, 0}, {5000, 5000}, LeftOfPrimary},
        MonitorCase{"NoMonitorKnown", {{}, 0}, {10, 10}, PixelRect{}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutBoxTest, OpensCentredOnTheMonitorThePointerIsOn)
{
    window.Desktop = {{Primary, LeftOfPrimary}, 0};
    window.PointerAt = {-640, 500};
    box.Show();
    // (1280 - 569) / 2 is 355 after cutting, and (1024 - 320) / 2 is 352, so the corner lands at
    // (-925, 408).
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{-1280 + 355, 56 + 352}));
}

TEST_F(AboutBoxTest, WithNoMonitorKnownOpensAtTheDesktopsCorner)
{
    // Starts away from the corner, so that ending at (0, 0) proves the window was moved there and
    // not just left alone.
    window.FrameRect = {300, 200, 569, 320};
    window.Desktop = {};
    box.Show();
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{0, 0}));
}

// ---- links

struct LinkCase {
    const char* Name;
    AboutLink Link;
    // The path handed to SiteAddress; empty for the website's own page.
    const char* Page;
};

class AboutLinkTest : public AboutBoxTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinkTest, OpensItsPageInTheBrowserAndTheWindowStays)
{
    box.Show();
    window.Calls.clear();
    // Calls the link's action directly, without a press and release; the click sequences above
    // cover how the pointer leads to it.
    box.LinkClicked(GetParam().Link);
    EXPECT_EQ(window.Opened, std::vector<std::string>{"browser " + SiteAddress(GetParam().Page)});
    EXPECT_TRUE(window.Calls.empty()) << "the window stays as it is";
}

TEST_P(AboutLinkTest, FallsBackToTheDesktopsHandlerWhenNoBrowserStarts)
{
    window.BrowserStarts = false;
    box.LinkClicked(GetParam().Link);
    const std::string address = SiteAddress(GetParam().Page);
    // The order counts: the desktop's handler is asked only after the browser has failed, and with
    // the same address.
    EXPECT_EQ(window.Opened, (std::vector<std::string>{"browser " + address, "desktop " + address}));
    EXPECT_TRUE(window.Errors.empty());
}

TEST_P(AboutLinkTest, WithNothingToShowThePageTheAddressIsToldToBeCopied)
{
    window.BrowserStarts = false;
    window.DesktopOpens = false;
    box.LinkClicked(GetParam().Link);
    const std::string address = SiteAddress(GetParam().Page);
    // Must hold before Errors[0] is read, and also rules out a second message for the same
    // failure.
    ASSERT_EQ(window.Errors.size(), 1u);
    // Looks for the address anywhere in the message, so its wording can change as long as the user
    // can still copy the address from it.
    EXPECT_NE(window.Errors[0].find(address), std::string::npos) << window.Errors[0];
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
    ::testing::Values(LinkCase{"Website", AboutLink::Website, ""}, LinkCase{"Terms", AboutLink::Terms, "/terms.htm"},
        LinkCase{"Contact", AboutLink::Contact, "/contact.htm"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct KeyCase {
    const char* Name;
    AboutKey Key;
    // Whether the key hides the window; a key that doesn't has to leave it shown.
    bool Closes;
};

class AboutKeyTest : public AboutBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AboutKeyTest, EscapeAndReturnCloseItAsOkDoes)
{
    box.Show();
    box.KeyPressed(GetParam().Key);
    EXPECT_EQ(window.Shown, !GetParam().Closes);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest,
    ::testing::Values(KeyCase{"Escape", AboutKey::Escape, true}, KeyCase{"Return", AboutKey::Return, true},
        KeyCase{"Other", AboutKey::Other, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
