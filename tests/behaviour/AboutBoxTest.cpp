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

void PrintTo(MouseButton button, std::ostream* out)
{
    *out << (button == MouseButton::Left ? "left button" : button == MouseButton::Right ? "right button" : "middle button");
}

namespace {

// Keeps what a real window would: whether it is up, where it is, its lines. Every call that
// changes the window is written to `calls`, so the order of the steps can be checked.
class FakeWindow : public AboutWindowPort {
public:
    std::vector<std::string> Calls;
    bool Shown = false;
    PixelRect FrameRect{0, 0, 569, 320};
    PixelRect DesktopRect{0, 0, 1920, 1080};
    ProcessorLines Lines;
    bool BrowserStarts = true;
    bool DesktopOpens = true;
    std::vector<std::string> Opened;
    std::vector<std::string> Errors;

    void SetProcessorLines(const ProcessorLines& newLines) override
    {
        Lines = newLines;
        Calls.push_back("lines");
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
    PixelRect OpeningMonitor() const override { return DesktopRect; }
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
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.Name;
}

WindowPosition PositionOf(const PixelRect& frame)
{
    return {frame.Left, frame.Top};
}

class AboutBoxTest : public ::testing::Test {
protected:
    FakeProcessor processor;
    FakeWindow window;
    AboutBox box{window, processor};

    // The pointer as the desktop sees it, handed on as the pressed control reports it: relative
    // to the control's corner at `controlOffset` inside the window, wherever the window is now.
    WindowPosition controlOffset{0, 0};
    void Press(MouseButton button, WindowPosition pointer)
    {
        box.MousePressed(button, pointer.Left - window.FrameRect.Left - controlOffset.Left,
                         pointer.Top - window.FrameRect.Top - controlOffset.Top);
    }
    void MoveTo(WindowPosition pointer)
    {
        box.MouseMoved(pointer.Left - window.FrameRect.Left - controlOffset.Left,
                       pointer.Top - window.FrameRect.Top - controlOffset.Top);
    }
};

// ---- showing

TEST_F(AboutBoxTest, ShowingFromHiddenFillsTheLinesAndCentresBeforeTheWindowAppears)
{
    box.Show();

    EXPECT_EQ(window.Calls, (std::vector<std::string>{"lines", "move", "show"}));
    EXPECT_EQ(window.Lines.Brand, "Fake Core 9000 @ 2.40GHz");
    EXPECT_EQ(window.Lines.Type, "4 cores,  64 bits processor");
    EXPECT_EQ(window.Lines.Speed, "2400 MHz  (estimated)");
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{675, 380}));
}

TEST_F(AboutBoxTest, ShowingWhileShownOnlyRaises)
{
    box.Show();
    window.Calls.clear();
    processor.TicksPerRead = 1'000'000'000;
    const int reads = processor.CounterReads;

    box.Show();

    EXPECT_EQ(window.Calls, std::vector<std::string>{"raise"});
    EXPECT_EQ(processor.CounterReads, reads) << "nothing measured";
    EXPECT_EQ(window.Lines.Speed, "2400 MHz  (estimated)");
}

TEST_F(AboutBoxTest, EachShowingFromHiddenMeasuresAfreshButCentresOnlyTheFirstTime)
{
    box.Show();
    // Dragged away by the title band, then put away with OK.
    controlOffset = {0, 0};
    Press(MouseButton::Left, {875, 400});
    MoveTo({775, 450});
    box.MouseReleased(MouseButton::Left);
    ASSERT_EQ(PositionOf(window.FrameRect), (WindowPosition{575, 430}));
    box.OkClicked();
    ASSERT_FALSE(window.Shown);

    processor.TicksPerRead = 1'000'000'000;
    window.DesktopRect = {0, 0, 3840, 2160};
    window.Calls.clear();
    box.Show();

    EXPECT_EQ(window.Calls, (std::vector<std::string>{"lines", "show"})) << "not placed again";
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{575, 430}));
    EXPECT_EQ(window.Lines.Speed, "2000 MHz  (estimated)");
}

TEST(AboutTitle, NameTwoSpacesVersion)
{
    EXPECT_EQ(AboutTitleText(), "Sorvane  1.20");
}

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

INSTANTIATE_TEST_SUITE_P(
    Desktops, CentringTest,
    ::testing::Values(PlaceCase{"FullHd", {0, 0, 1920, 1080}, {675, 380}},
                      PlaceCase{"OddRemainderTruncates", {0, 0, 1024, 769}, {227, 224}},
                      PlaceCase{"SmallerThanWindowStaysAtOrigin", {0, 0, 500, 300}, {0, 0}},
                      PlaceCase{"MonitorLeftOfPrimary", {-1280, 0, 3200, 1080}, {-1280 + 1315, 380}},
                      PlaceCase{"MonitorAbovePrimary", {0, -1080, 1920, 2160}, {675, -1080 + 920}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- hiding

struct HideCase {
    const char* Name;
    void (AboutBox::*route)();
};

class AboutHideTest : public AboutBoxTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(AboutHideTest, HidesKeepsThePlaceAndDropsADrag)
{
    box.Show();
    Press(MouseButton::Left, {700, 400});
    window.Calls.clear();

    (box.*GetParam().route)();

    EXPECT_EQ(window.Calls, std::vector<std::string>{"hide"});
    EXPECT_FALSE(box.Dragging()) << "the release will never arrive once the window is gone";

    box.Show();
    MoveTo({750, 450});
    EXPECT_EQ(PositionOf(window.FrameRect), (WindowPosition{675, 380}));
}

INSTANTIATE_TEST_SUITE_P(Routes, AboutHideTest,
                         ::testing::Values(HideCase{"Ok", &AboutBox::OkClicked},
                                           HideCase{"CloseRequest", &AboutBox::CloseRequested},
                                           HideCase{"AnyOtherHiding", &AboutBox::Hide}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- dragging

struct DragCase {
    const char* Name;
    WindowPosition Control;  // the pressed control's corner inside the window
    MouseButton Button;
    bool Drags;
};

class AboutDragTest : public AboutBoxTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AboutDragTest, TheGrabbedPointStaysUnderThePointer)
{
    const DragCase& c = GetParam();
    box.Show();
    controlOffset = c.Control;
    const WindowPosition start = PositionOf(window.FrameRect);
    const WindowPosition grab{start.Left + c.Control.Left + 10, start.Top + c.Control.Top + 10};

    Press(c.Button, grab);
    EXPECT_EQ(box.Dragging(), c.Drags);

    const std::vector<WindowPosition> path{{grab.Left + 30, grab.Top + 20},
                                           {grab.Left + 30, grab.Top + 20},  // same spot again: no creep
                                           {grab.Left - 45, grab.Top - 15}};
    for (const WindowPosition& pointer : path) {
        MoveTo(pointer);
        const WindowPosition expected = c.Drags ? WindowPosition{start.Left + pointer.Left - grab.Left,
                                                                 start.Top + pointer.Top - grab.Top}
                                                : start;
        EXPECT_EQ(PositionOf(window.FrameRect), expected) << pointer.Left << "," << pointer.Top;
    }
    box.MouseReleased(c.Button);
    EXPECT_FALSE(box.Dragging());
    EXPECT_TRUE(window.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AboutDragTest,
    ::testing::Values(DragCase{"BackgroundLeft", {0, 0}, MouseButton::Left, true},
                      DragCase{"EmblemLeft", {22, 72}, MouseButton::Left, true},
                      DragCase{"BackgroundRight", {0, 0}, MouseButton::Right, false},
                      DragCase{"BackgroundMiddle", {0, 0}, MouseButton::Middle, false}),
    [](const auto& info) { return std::string(info.param.Name); });

class ReleaseTest : public AboutBoxTest, public ::testing::WithParamInterface<MouseButton> {};

TEST_P(ReleaseTest, ReleasingAnyButtonEndsTheDrag)
{
    box.Show();
    const WindowPosition start = PositionOf(window.FrameRect);
    Press(MouseButton::Left, {start.Left + 400, start.Top + 150});
    box.MouseReleased(GetParam());
    EXPECT_FALSE(box.Dragging());
    MoveTo({start.Left + 425, start.Top + 175});
    EXPECT_EQ(PositionOf(window.FrameRect), start);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReleaseTest,
                         ::testing::Values(MouseButton::Left, MouseButton::Right, MouseButton::Middle),
                         [](const auto& info) {
                             switch (info.param) {
                             case MouseButton::Left: return std::string("Left");
                             case MouseButton::Right: return std::string("Right");
                             case MouseButton::Middle: return std::string("Middle");
                             }
                             return std::string("Unknown");
                         });

TEST_F(AboutBoxTest, MovesWithoutAPressDoNothing)
{
    box.Show();
    window.Calls.clear();
    MoveTo({100, 100});
    EXPECT_TRUE(window.Calls.empty());
}

// ---- links

struct LinkCase {
    const char* Name;
    AboutLink Link;
    const char* Page;
};

class AboutLinkTest : public AboutBoxTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinkTest, OpensItsPageInTheBrowserAndTheWindowStays)
{
    box.Show();
    window.Calls.clear();
    box.LinkClicked(GetParam().Link);
    EXPECT_EQ(window.Opened, std::vector<std::string>{"browser " + SiteAddress(GetParam().Page)});
    EXPECT_TRUE(window.Calls.empty()) << "the window stays as it is";
}

TEST_P(AboutLinkTest, FallsBackToTheDesktopsHandlerWhenNoBrowserStarts)
{
    window.BrowserStarts = false;
    box.LinkClicked(GetParam().Link);
    const std::string address = SiteAddress(GetParam().Page);
    EXPECT_EQ(window.Opened, (std::vector<std::string>{"browser " + address, "desktop " + address}));
    EXPECT_TRUE(window.Errors.empty());
}

TEST_P(AboutLinkTest, WithNothingToShowThePageTheAddressIsToldToBeCopied)
{
    window.BrowserStarts = false;
    window.DesktopOpens = false;
    box.LinkClicked(GetParam().Link);
    const std::string address = SiteAddress(GetParam().Page);
    ASSERT_EQ(window.Errors.size(), 1u);
    EXPECT_NE(window.Errors[0].find(address), std::string::npos) << window.Errors[0];
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
                         ::testing::Values(LinkCase{"Website", AboutLink::Website, ""},
                                           LinkCase{"Terms", AboutLink::Terms, "/terms.htm"},
                                           LinkCase{"Contact", AboutLink::Contact, "/contact.htm"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct KeyCase {
    const char* Name;
    AboutKey Key;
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
                         ::testing::Values(KeyCase{"Escape", AboutKey::Escape, true},
                                           KeyCase{"Return", AboutKey::Return, true},
                                           KeyCase{"Other", AboutKey::Other, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
