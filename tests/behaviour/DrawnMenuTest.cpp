// The popup menu the core draws for a front-end that shows its pictures: the rows and sizes, the
// keys, the pointer (hover with its delay, press and release), submenus opening and closing, the
// gadget's marks and captions, the rectangles composed again, and the pixels where a fault would
// show. A fake font, no toolkit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behaviour/DrawnAboutWindow.h"
#include "behaviour/DrawnMenu.h"
#include "look/GadgetLook.h"

namespace {

// Every character is 6 pixels wide and as high as the font's size; a text fills its box with its
// ink and reaches a pixel past its left edge, like a real glyph.
class FakeFont final : public TextFont {
public:
    explicit FakeFont(const TextLook& look) : look_(look) {}
    TextExtent Measure(std::string_view text) override { return {static_cast<int>(text.size()) * 6, look_.Font.Size}; }
    void Draw(Picture& part, int left, int top, std::string_view text) override
    {
        const TextExtent extent = Measure(text);
        part.Fill(OpaquePixel(look_.Ink), {left - 1, top, extent.Width + 1, extent.Height});
    }

private:
    TextLook look_;
};

class FakeFonts final : public TextFonts {
public:
    std::vector<TextLook> Made;
    std::unique_ptr<TextFont> FontFor(const TextLook& look) override
    {
        Made.push_back(look);
        return std::make_unique<FakeFont>(look);
    }
};

constexpr std::uint32_t White = 0xFFFFFFFFu, Black = 0xFF000000u, FrameGrey = 0xFF959595u, HighlightBlue = 0xFF308CC6u,
                        OutlineBlue = 0xFF26709Eu, ArrowGrey = 0xFF5F5F5Fu, BoxGrey = 0xFFBCBCBCu;

// Rows of the root, as the Qt build orders them: the nine submenus, then the root's own items.
constexpr int StyleRow = 0, DisplayRow = 2, ScaleRow = 3, StayOnTopRow = 9, AutoRunRow = 10, ExitRow = 14;
constexpr int Row = 22;  // the designed row height

class DrawnMenuTest : public ::testing::Test {
protected:
    FakeFonts fonts;
    DrawnMenu menu{DesignedMenu(), fonts};

    // The middle of a row, where a pointer stands on it.
    static int Middle(int row) { return row * Row + Row / 2; }
    std::uint32_t At(int level, int x, int y) const { return menu.Pixels(level).Pixel(x, y); }
    MenuUpdate Click(int level, int row)
    {
        menu.PointerPressed(level, 40, Middle(row));
        return menu.PointerReleased(level, 40, Middle(row));
    }
};

TEST_F(DrawnMenuTest, RowsAndSizesAreTheQtMenus)
{
    EXPECT_EQ(menu.Depth(), 0);
    const MenuUpdate opened = menu.Open();
    EXPECT_EQ(opened.ChainFrom, 0);
    ASSERT_EQ(menu.Depth(), 1);
    const std::vector<MenuRow>& rows = menu.Rows(0);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[StyleRow], (MenuRow{std::nullopt, 0}));
    EXPECT_EQ(rows[8], (MenuRow{std::nullopt, 8}));
    EXPECT_EQ(rows[StayOnTopRow], (MenuRow{MenuItem::StayOnTop, NoSubmenu}));
    EXPECT_EQ(rows[ExitRow], (MenuRow{MenuItem::Exit, NoSubmenu}));
    // Every caption is narrower than the least width here ("Stay on Top": 28 + 66 + 23).
    EXPECT_EQ(menu.Pixels(0).Width(), 120);
    EXPECT_EQ(menu.Pixels(0).Height(), 15 * Row);
    EXPECT_FALSE(menu.Highlighted(0));

    // "Processor Usage" asks for more: 28 + 15 x 6 + 23.
    menu.KeyPressed(MenuKey::Down);
    menu.KeyPressed(MenuKey::Down);
    menu.KeyPressed(MenuKey::Down);
    menu.KeyPressed(MenuKey::Right);
    ASSERT_EQ(menu.Depth(), 2);
    EXPECT_EQ(menu.Rows(1), (std::vector<MenuRow>{{MenuItem::ProcessorUsage}, {MenuItem::AllCoreUsage}}));
    EXPECT_EQ(menu.Pixels(1).Width(), 141);
    EXPECT_EQ(menu.Pixels(1).Height(), 2 * Row);
    // To the right of its row, top aligned, over the parent's last column.
    EXPECT_EQ(menu.PlaceOf(1), (ChildPlace{{0, DisplayRow * Row, 120, Row}, 119, DisplayRow * Row}));
    EXPECT_THROW(menu.PlaceOf(0), std::out_of_range);

    // The menu's font, in two inks: plain and highlighted.
    ASSERT_EQ(fonts.Made.size(), 2u);
    EXPECT_EQ(fonts.Made[0], (TextLook{FontLook{"Sans Serif", 9, FontUnit::Points}, Colour{0, 0, 0}, false}));
    EXPECT_EQ(fonts.Made[1].Ink, (Colour{255, 255, 255}));
}

TEST_F(DrawnMenuTest, KeysMoveOpenChooseAndClose)
{
    struct Case {
        const char* Name;
        std::vector<MenuKey> Keys;
        int Depth;
        int RootRow;  // -1: none highlighted
        int ChildRow;
        std::optional<MenuItem> Chosen;
    };
    using K = MenuKey;
    const Case cases[] = {
        {"down starts at the top", {K::Down}, 1, 0, -1, {}},
        {"up starts at the bottom", {K::Up}, 1, ExitRow, -1, {}},
        {"up wraps from the top", {K::Down, K::Up}, 1, ExitRow, -1, {}},
        {"down wraps from the bottom", {K::Up, K::Down}, 1, 0, -1, {}},
        {"right opens a submenu at its first item", {K::Down, K::Right}, 2, 0, 0, {}},
        {"return opens a submenu too", {K::Down, K::Return}, 2, 0, 0, {}},
        {"keys move in the innermost menu and wrap", {K::Down, K::Right, K::Down, K::Down}, 2, 0, 0, {}},
        {"left closes the submenu, its row stays", {K::Down, K::Right, K::Left}, 1, 0, -1, {}},
        {"escape closes the submenu only", {K::Down, K::Right, K::Escape}, 1, 0, -1, {}},
        {"escape on the root closes the menu", {K::Down, K::Escape}, 0, -1, -1, {}},
        {"left on the root does nothing", {K::Down, K::Left}, 1, 0, -1, {}},
        {"right on an item does nothing", {K::Up, K::Right}, 1, ExitRow, -1, {}},
        {"return with nothing highlighted does nothing", {K::Return}, 1, -1, -1, {}},
        {"return chooses an item of the root", {K::Up, K::Return}, 0, -1, -1, MenuItem::Exit},
        {"return chooses a radio item", {K::Down, K::Right, K::Down, K::Return}, 0, -1, -1, MenuItem::Columns},
        {"a toggle", {K::Up, K::Up, K::Up, K::Up, K::Up, K::Return}, 0, -1, -1, MenuItem::AutoRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        menu.Open();
        std::optional<MenuItem> chosen;
        for (const MenuKey key : c.Keys)
            if (const MenuUpdate update = menu.KeyPressed(key); update.Chosen) chosen = update.Chosen;
        EXPECT_EQ(chosen, c.Chosen);
        ASSERT_EQ(menu.Depth(), c.Depth);
        if (c.Depth > 0) {
            EXPECT_EQ(menu.Highlighted(0).value_or(-1), c.RootRow);
        }
        if (c.Depth > 1) {
            EXPECT_EQ(menu.Highlighted(1).value_or(-1), c.ChildRow);
        }
    }
    // A closed menu hears no keys.
    menu.Close();
    EXPECT_EQ(menu.KeyPressed(MenuKey::Down).Redrawn.size(), 0u);
}

TEST_F(DrawnMenuTest, HoveringASubmenuRowOpensItAfterTheDelay)
{
    menu.Open();
    MenuUpdate hover = menu.PointerMoved(0, 40, Middle(StyleRow));
    EXPECT_EQ(menu.Highlighted(0), StyleRow) << "highlighted at once";
    EXPECT_EQ(hover.WaitMs, 225);
    EXPECT_EQ(menu.Depth(), 1) << "opened only after the wait";
    EXPECT_FALSE(menu.PointerMoved(0, 41, Middle(StyleRow)).WaitMs) << "the same row does not start it again";

    MenuUpdate elapsed = menu.DelayElapsed();
    EXPECT_EQ(elapsed.ChainFrom, 1);
    ASSERT_EQ(menu.Depth(), 2);
    EXPECT_EQ(menu.Rows(1).front().Item, MenuItem::Rows);
    EXPECT_FALSE(menu.Highlighted(1)) << "opened by the pointer: nothing highlighted in it";

    // On its way into the submenu the pointer crosses the next row: the submenu stays once the
    // pointer reaches it, and its row is highlighted again.
    EXPECT_EQ(menu.PointerMoved(0, 110, Middle(StyleRow + 1)).WaitMs, 225);
    menu.PointerMoved(1, 10, Middle(1));
    EXPECT_EQ(menu.Highlighted(0), StyleRow);
    EXPECT_EQ(menu.Highlighted(1), 1);
    EXPECT_FALSE(menu.DelayElapsed().ChainFrom);
    EXPECT_EQ(menu.Depth(), 2);

    // Resting on another submenu's row swaps the submenus; on an item, closes the one open.
    menu.PointerMoved(0, 40, Middle(ScaleRow));
    EXPECT_EQ(menu.DelayElapsed().ChainFrom, 1);
    ASSERT_EQ(menu.Depth(), 2);
    EXPECT_EQ(menu.Rows(1).front().Item, MenuItem::ShowScale);
    EXPECT_EQ(menu.PlaceOf(1).Top, ScaleRow * Row);
    menu.PointerMoved(0, 40, Middle(ExitRow));
    EXPECT_EQ(menu.DelayElapsed().ChainFrom, 1);
    EXPECT_EQ(menu.Depth(), 1);

    // A wait that ends after the pointer left the row does nothing.
    menu.PointerMoved(0, 40, Middle(StyleRow));
    menu.PointerMoved(NoMenu, 0, 0);
    EXPECT_FALSE(menu.Highlighted(0)) << "off the menus the highlight goes";
    menu.DelayElapsed();
    EXPECT_EQ(menu.Depth(), 1);
}

TEST_F(DrawnMenuTest, WithoutADelayHoveringOpensAtOnce)
{
    MenuLook look = DesignedMenu();
    look.SubmenuDelayMs = 0;
    DrawnMenu quick(look, fonts);
    quick.Open();
    const MenuUpdate hover = quick.PointerMoved(0, 40, Middle(StyleRow));
    EXPECT_FALSE(hover.WaitMs);
    EXPECT_EQ(hover.ChainFrom, 1);
    EXPECT_EQ(quick.Depth(), 2);
}

TEST_F(DrawnMenuTest, PressAndReleaseChooseOpenOrDismiss)
{
    menu.Open();
    // The release of the right click that opened the menu chooses nothing, wherever it lands.
    EXPECT_FALSE(menu.PointerReleased(0, 40, Middle(ExitRow)).Chosen);
    EXPECT_EQ(menu.Depth(), 1);

    // A press on a submenu's row opens it at once.
    const MenuUpdate pressed = menu.PointerPressed(0, 40, Middle(StyleRow));
    EXPECT_EQ(pressed.ChainFrom, 1);
    EXPECT_FALSE(pressed.WaitMs);
    ASSERT_EQ(menu.Depth(), 2);
    EXPECT_FALSE(menu.PointerReleased(0, 40, Middle(StyleRow)).Chosen);
    EXPECT_EQ(menu.Depth(), 2) << "its release keeps it open";

    // An item: chosen on release, every menu closed.
    const MenuUpdate chosen = Click(1, 1);
    EXPECT_EQ(chosen.Chosen, MenuItem::Columns);
    EXPECT_EQ(chosen.ChainFrom, 0);
    EXPECT_EQ(menu.Depth(), 0);

    // A press outside the menus closes them, choosing nothing.
    menu.Open();
    const MenuUpdate outside = menu.PointerPressed(NoMenu, 0, 0);
    EXPECT_FALSE(outside.Chosen);
    EXPECT_EQ(outside.ChainFrom, 0);
    EXPECT_EQ(menu.Depth(), 0);

    // Opened again, a release needs a press of its own.
    menu.Open();
    EXPECT_EQ(Click(0, ExitRow).Chosen, MenuItem::Exit);
    menu.Open();
    EXPECT_FALSE(menu.PointerReleased(0, 40, Middle(ExitRow)).Chosen);
}

TEST_F(DrawnMenuTest, AHighlightMoveRedrawsTheTwoRowsOnly)
{
    menu.Open();
    EXPECT_EQ(menu.PointerMoved(0, 40, Middle(StayOnTopRow)).Redrawn,
        (std::vector<MenuRedraw>{{0, {0, StayOnTopRow * Row, 120, Row}}}));
    const Picture before = menu.Pixels(0);
    const MenuUpdate moved = menu.KeyPressed(MenuKey::Down);
    EXPECT_EQ(moved.Redrawn,
        (std::vector<MenuRedraw>{{0, {0, StayOnTopRow * Row, 120, Row}}, {0, {0, AutoRunRow * Row, 120, Row}}}));
    for (int y = 0; y < menu.Pixels(0).Height(); ++y) {
        if (y >= StayOnTopRow * Row && y < (AutoRunRow + 1) * Row) continue;
        for (int x = 0; x < 120; ++x) ASSERT_EQ(At(0, x, y), before.Pixel(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(menu.PointerMoved(0, 80, Middle(AutoRunRow)).Redrawn.empty()) << "the same row";

    // Rows composed again look as a menu composed whole in that state: frame, neighbours and all.
    DrawnMenu whole(DesignedMenu(), fonts);
    whole.Open();
    for (int up = 0; up < 15 - AutoRunRow; ++up) whole.KeyPressed(MenuKey::Up);
    ASSERT_EQ(whole.Highlighted(0), AutoRunRow);
    for (int y = 0; y < menu.Pixels(0).Height(); ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(At(0, x, y), whole.Pixels(0).Pixel(x, y)) << x << "," << y;

    // Changes in a submenu name its level; opening one names none of its pixels.
    const MenuUpdate opened = menu.PointerPressed(0, 40, Middle(StyleRow));
    EXPECT_EQ(opened.Redrawn, (std::vector<MenuRedraw>{{0, {0, AutoRunRow * Row, 120, Row}}, {0, {0, 0, 120, Row}}}));
    EXPECT_EQ(menu.KeyPressed(MenuKey::Down).Redrawn, (std::vector<MenuRedraw>{{1, {0, 0, 120, Row}}}));
}

TEST_F(DrawnMenuTest, RowsShowTheirHighlightMarkCaptionAndArrow)
{
    menu.SetMark(MenuItem::StayOnTop, true);
    menu.Open();
    menu.KeyPressed(MenuKey::Down);  // Style
    struct Probe {
        const char* What;
        int X;
        int Y;
        std::uint32_t Colour;
    };
    const Probe probes[] = {
        {"frame over the highlighted row", 0, 5, FrameGrey},
        {"frame at the right", 119, 100, FrameGrey},
        {"frame along the bottom", 60, 15 * Row - 1, FrameGrey},
        {"highlight's outline", 5, Row - 1, OutlineBlue},
        {"highlight", 100, 3, HighlightBlue},
        {"highlighted caption", 28, 10, White},
        {"past the caption", 28 + 5 * 6, 10, HighlightBlue},
        {"highlighted arrow", 110, 11, 0xFFB2D4EAu},
        {"a caption", 28, Row + 10, Black},
        {"its overhang is cut at the text's edge", 27, Row + 10, White},
        {"an arrow", 110, Row + 11, ArrowGrey},
        {"no arrow on an item", 110, Middle(StayOnTopRow), White},
        {"a toggle's box", 8, StayOnTopRow * Row + 4, BoxGrey},
        {"its tick while marked", 14, StayOnTopRow * Row + 14, Black},
        {"an unmarked toggle's box", 8, AutoRunRow * Row + 4, BoxGrey},
        {"holds no tick", 14, AutoRunRow * Row + 14, White},
        {"a command has no box", 8, Middle(ExitRow), White},
    };
    for (const Probe& probe : probes) EXPECT_EQ(At(0, probe.X, probe.Y), probe.Colour) << probe.What;
}

TEST_F(DrawnMenuTest, ARadioDotShowsAtTheMarkedItemOnly)
{
    menu.SetMark(MenuItem::Speed10, true);
    menu.Open();
    menu.PointerPressed(0, 40, Middle(7));  // Speed
    ASSERT_EQ(menu.Depth(), 2);
    ASSERT_EQ(menu.Rows(1).size(), 6u);
    // The dot is 6 pixels at (12, 8) of its row: its middle, and the row's other places.
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(At(1, 14, row * Row + 10), row == 3 ? Black : White);
        EXPECT_EQ(At(1, 12, row * Row + 8), White) << "the dot is round";
    }
    // Highlighted, the dot takes the highlighted ink.
    menu.PointerMoved(1, 40, Middle(3));
    EXPECT_EQ(At(1, 14, 3 * Row + 10), White);
    EXPECT_EQ(At(1, 20, 3 * Row + 10), HighlightBlue);
}

TEST_F(DrawnMenuTest, MarksAndCaptionsAreTheGadgetsAlone)
{
    menu.SetMark(MenuItem::Rows, true);
    menu.SetCaption(MenuItem::AllCoreUsage, "8 Cores Usage");
    EXPECT_EQ(menu.Caption(MenuItem::AllCoreUsage), "8 Cores Usage");
    EXPECT_EQ(menu.Caption(MenuItem::Exit), "Exit");

    // Choosing an item moves no mark: the gadget moves it, if at all.
    menu.Open();
    menu.PointerPressed(0, 40, Middle(StyleRow));
    EXPECT_EQ(Click(1, 1).Chosen, MenuItem::Columns);
    EXPECT_TRUE(menu.IsMarked(MenuItem::Rows));
    EXPECT_FALSE(menu.IsMarked(MenuItem::Columns));

    // A mark given while a menu shows redraws its row there.
    menu.Open();
    menu.PointerPressed(0, 40, Middle(StyleRow));
    EXPECT_EQ(menu.SetMark(MenuItem::Columns, true).Redrawn, (std::vector<MenuRedraw>{{1, {0, Row, 120, Row}}}));
    EXPECT_EQ(At(1, 14, Row + 10), Black);
    EXPECT_TRUE(menu.SetMark(MenuItem::Columns, true).Redrawn.empty()) << "unchanged";
    EXPECT_TRUE(menu.SetMark(MenuItem::Exit, false).Redrawn.empty()) << "not shown";

    // A caption that fits redraws its row; one that widens the menu renews it.
    menu.KeyPressed(MenuKey::Escape);
    menu.PointerPressed(0, 40, Middle(DisplayRow));
    EXPECT_EQ(menu.SetCaption(MenuItem::AllCoreUsage, "16 Cores Usage").Redrawn,
        (std::vector<MenuRedraw>{{1, {0, Row, 141, Row}}}));
    EXPECT_EQ(At(1, 28 + 14 * 6 - 1, Row + 10), Black);
    const MenuUpdate wider = menu.SetCaption(MenuItem::AllCoreUsage, "128 Cores Usage, each one");
    EXPECT_EQ(wider.ChainFrom, 1);
    EXPECT_TRUE(wider.Redrawn.empty());
    EXPECT_EQ(menu.Pixels(1).Width(), 28 + 25 * 6 + 23);
    EXPECT_EQ(At(1, 28 + 25 * 6 - 1, Row + 10), Black);
}

TEST_F(DrawnMenuTest, ANewScaleRenewsTheOpenMenusAtTheirNewSize)
{
    menu.Open();
    menu.PointerPressed(0, 40, Middle(StyleRow));
    const MenuUpdate scaled = menu.TakeLook(LookAtScale(2.0).Menu);
    EXPECT_EQ(scaled.ChainFrom, 0);
    ASSERT_EQ(menu.Depth(), 2);
    EXPECT_EQ(menu.Pixels(0).Width(), 240);
    EXPECT_EQ(menu.Pixels(0).Height(), 15 * 44);
    EXPECT_EQ(menu.PlaceOf(1), (ChildPlace{{0, 0, 240, 44}, 238, 0}));
    EXPECT_EQ(menu.RowAt(0, 10, 44 * ExitRow + 43), ExitRow);
    EXPECT_EQ(menu.RowAt(0, 240, 10), std::nullopt);
    EXPECT_EQ(fonts.Made.back().Font.Size, 18);
}

}  // namespace
