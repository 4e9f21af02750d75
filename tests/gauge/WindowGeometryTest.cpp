/*
 * Checks the window arithmetic on plain numbers, without opening a window. Settings and screen
 * size become a LayoutInput, ComputeWindowLayout turns that into a grid, a window size and label
 * positions, and GaugeCellRect finds a gauge's cell in the finished layout. PlaceAtStartup and
 * KeepOnArea need no layout, just a window size and rectangles: one picks the first corner, the
 * other moves a window back onto an area.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "gauge/WindowGeometry.h"

namespace {

struct LayoutCase {
    const char* Name;
    // These inputs leave out the scale, and the sizes come out as they do at scale 1.
    LayoutInput Input;
    int Columns;
    int Rows;
    int WindowWidth;
    int WindowHeight;
    bool TitleVisible;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.Name; }

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

// A normal cell is 230 x 170 with a 50 pixel panel below the grid. In rows, 1920 / 230 fits 8
// across, so 12 gauges need 2 rows and then 6 columns: 1380 x 390. In columns, 900 / 170 fits 5
// down, so 24 gauges need 5 columns of 5. The panel is not part of the fit, which is why 6 rows at
// 1024 give a window 1070 high. A screen smaller than one cell, or of size zero, still counts as
// fitting one.
TEST_P(LayoutTable, GridAndWindowSize)
{
    const LayoutCase& c = GetParam();
    const WindowLayout out = ComputeWindowLayout(c.Input);
    EXPECT_EQ(out.ColumnCount, c.Columns);
    EXPECT_EQ(out.RowCount, c.Rows);
    EXPECT_EQ(out.WindowWidth, c.WindowWidth);
    EXPECT_EQ(out.WindowHeight, c.WindowHeight);
    EXPECT_EQ(out.TitleVisible, c.TitleVisible);
    // The panel is always the bottom strip across the whole window.
    EXPECT_EQ(out.TitlePanel, (PixelRect{0, out.WindowHeight - out.PanelHeight, out.WindowWidth, out.PanelHeight}));
    // The 92 pixels hold for the small size too: a window 115 wide has its label at 23.
    EXPECT_EQ(out.UsageLabelLeft, out.WindowWidth - 92);
    // Every gauge has a cell inside the window.
    EXPECT_GE(out.ColumnCount * out.RowCount, out.GaugeCount);
}

//                         cores  proc   small  rows   screen w, h
const LayoutCase kLayoutCases[] = {
    {"OneGaugeNormal", {1, false, false, false, 1920, 1080}, 1, 1, 230, 220, true},
    {"ProcessorModeNormal", {8, true, false, true, 1920, 1080}, 1, 1, 230, 220, true},
    {"OneGaugeSmall", {8, true, true, false, 1920, 1080}, 1, 1, 115, 110, false},
    {"Rows8At1920", {8, false, false, true, 1920, 1080}, 8, 1, 1840, 220, true},
    {"Rows12At1920", {12, false, false, true, 1920, 1080}, 6, 2, 1380, 390, true},
    {"Rows9At1920LeavesOneCellEmpty", {9, false, false, true, 1920, 1080}, 5, 2, 1150, 390, true},
    {"Columns24At900", {24, false, false, false, 1600, 900}, 5, 5, 1150, 900, true},
    {"ColumnsSmall8At1080", {8, false, true, false, 1920, 1080}, 1, 8, 115, 705, false},
    {"Columns6At1024TallerThanScreen", {6, false, false, false, 1280, 1024}, 1, 6, 230, 1070, true},
    {"SmallRowsTwoColumnsShowsTitle", {2, false, true, true, 1920, 1080}, 2, 1, 230, 110, true},
    {"ColumnsScreenLowerThanOneCell", {4, false, false, false, 1920, 100}, 4, 1, 920, 220, true},
    {"RowsScreenNarrowerThanOneCell", {4, false, false, true, 200, 1080}, 1, 4, 230, 730, true},
    {"SmallRowsZeroWidthScreen", {3, false, true, true, 0, 0}, 1, 3, 115, 280, false},
};

// GoogleTest accepts letters, digits and underscores in these names, and they must differ within
// one table.
INSTANTIATE_TEST_SUITE_P(Geometry, LayoutTable, testing::ValuesIn(kLayoutCases),
    [](const auto& info) { return std::string(info.param.Name); });

// Every designed size is multiplied by the desktop's scale; a small cell is the scaled face halved,
// an odd pixel rounded up, as the compositor halves it.
struct ScaledLayoutCase {
    const char* Name;
    LayoutInput Input;
    int CellWidth, CellHeight, PanelHeight;
    int WindowWidth, WindowHeight;
    int FontSize, LabelTop, TitleLeft, UsageFromRight;
};

void PrintTo(const ScaledLayoutCase& c, std::ostream* os) { *os << c.Name; }

class ScaledLayoutTable : public testing::TestWithParam<ScaledLayoutCase> {};

// Cells are scaled first and counted afterwards: at scale 2 a 1080 high screen fits three cells of
// 340, so 8 gauges make a 3 x 3 grid of 1380 x 1120 with the 100 pixel panel.
TEST_P(ScaledLayoutTable, SizesAreDesignedTimesScale)
{
    const ScaledLayoutCase& c = GetParam();
    const WindowLayout out = ComputeWindowLayout(c.Input);
    EXPECT_EQ(out.CellWidth, c.CellWidth);
    EXPECT_EQ(out.CellHeight, c.CellHeight);
    EXPECT_EQ(out.PanelHeight, c.PanelHeight);
    EXPECT_EQ(out.WindowWidth, c.WindowWidth);
    EXPECT_EQ(out.WindowHeight, c.WindowHeight);
    EXPECT_EQ(out.LabelFontSize, c.FontSize);
    EXPECT_EQ(out.LabelTop, c.LabelTop);
    EXPECT_EQ(out.TitleLabelLeft, c.TitleLeft);
    // Measured from the right edge, so that the expected value is 92 times the scale whatever the
    // window width.
    EXPECT_EQ(out.WindowWidth - out.UsageLabelLeft, c.UsageFromRight);
    // The view scale tells small from normal and does not include the desktop's scale: it stays
    // 1.0 for normal gauges at scale 2.
    EXPECT_EQ(out.ViewScale, c.Input.SmallSize ? 0.5 : 1.0);
}

//                                cores  proc   small  rows   screen w, h    scale
const ScaledLayoutCase kScaledLayoutCases[] = {
    {"TwoAt2", {2, false, false, false, 3840, 2160, 2.0}, 460, 340, 100, 460, 780, 28, 26, 24, 184},
    {"TwoAt1_5", {2, false, false, false, 3840, 2160, 1.5}, 345, 255, 75, 345, 585, 21, 20, 18, 138},
    {"TwoSmallAt2", {2, false, true, false, 3840, 2160, 2.0}, 230, 170, 50, 230, 390, 20, 8, 24, 184},
    // 230 x 1.25 = 287.5 and 170 x 1.25 = 212.5 round up; halved, 144 x 107
    {"TwoSmallAt1_25", {2, false, true, true, 2400, 1350, 1.25}, 144, 107, 31, 288, 138, 13, 5, 15, 115},
    // the screen's device pixels hold fewer scaled cells: 1080 / 340 = 3 to a column
    {"EightAt2On1080", {8, false, false, false, 1920, 1080, 2.0}, 460, 340, 100, 1380, 1120, 28, 26, 24, 184},
    {"OneAt1", {1, false, false, false, 1920, 1080, 1.0}, 230, 170, 50, 230, 220, 14, 13, 12, 92},
};

// At 1.5 the label top of 13 becomes 19.5 and rounds up to 20. The small panel at 1.25 is 25 x
// 1.25 = 31.25, so 31, and with a cell of 107 the window is 138 high.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledLayoutTable, testing::ValuesIn(kScaledLayoutCases),
    [](const auto& info) { return std::string(info.param.Name); });

// Not everything halves with the small size: cells and panel do, but the font goes from 14 to 10,
// the label top from 13 to 4, and the title stays 12 from the left.
TEST(WindowLayout, LabelsFollowSize)
{
    const WindowLayout normal = ComputeWindowLayout({1, false, false, false, 1920, 1080});
    EXPECT_EQ(normal.TitlePanel, (PixelRect{0, 170, 230, 50}));
    EXPECT_EQ(normal.UsageLabelLeft, 138);
    EXPECT_EQ(normal.LabelFontSize, 14);
    EXPECT_EQ(normal.LabelTop, 13);
    EXPECT_EQ(normal.ViewScale, 1.0);

    const WindowLayout small = ComputeWindowLayout({1, false, true, false, 1920, 1080});
    EXPECT_EQ(small.TitlePanel, (PixelRect{0, 85, 115, 25}));
    EXPECT_EQ(small.UsageLabelLeft, 23);
    EXPECT_EQ(small.LabelFontSize, 10);
    EXPECT_EQ(small.LabelTop, 4);
    EXPECT_EQ(small.ViewScale, 0.5);
    EXPECT_EQ(small.TitleLabelLeft, 12);
}

// Valid codes for these fields are 1 and 2, so neither reads as false by itself. Each field is
// tried with both codes to show that they are compared, not just tested for zero.
TEST(WindowLayout, InputFromSettingsReadsChoiceCodes)
{
    GaugeSettings s;
    s.LayoutRows = ChoiceOn;
    s.SmallSize = ChoiceOn;
    s.ProcessorMode = ChoiceOff;
    const LayoutInput in = LayoutInputFrom(s, 12, 1920, 1080);
    EXPECT_TRUE(in.LayoutRows);
    EXPECT_TRUE(in.SmallSize);
    EXPECT_FALSE(in.ProcessorMode);
    EXPECT_EQ(in.CoreCount, 12);
    s.ProcessorMode = ChoiceOn;
    s.LayoutRows = ChoiceOff;
    EXPECT_TRUE(LayoutInputFrom(s, 12, 1920, 1080).ProcessorMode);
    EXPECT_FALSE(LayoutInputFrom(s, 12, 1920, 1080).LayoutRows);
}

// Column = index / rows and row = index % rows. With 2 rows, gauge 3 is in column 1, row 1, at
// 230, 170.
TEST(WindowLayout, CellsFillDownEachColumnFirst)
{
    const WindowLayout normal = ComputeWindowLayout({6, false, false, true, 800, 1080});
    ASSERT_EQ(normal.RowCount, 2);
    const PixelRect expected[] = {{0, 0, 230, 170}, {0, 170, 230, 170}, {230, 0, 230, 170}, {230, 170, 230, 170},
        {460, 0, 230, 170}, {460, 170, 230, 170}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GaugeCellRect(normal, i), expected[i]) << i;

    const WindowLayout small = ComputeWindowLayout({6, false, true, true, 400, 1080});
    ASSERT_EQ(small.RowCount, 2);
    EXPECT_EQ(GaugeCellRect(small, 5), (PixelRect{230, 85, 115, 85}));

    // In processor mode the other cores' cells lie right of the one-cell window.
    const WindowLayout proc = ComputeWindowLayout({8, true, false, false, 1920, 1080});
    // The grid has one row here, so gauge 7 lands at 7 x 230 = 1610 although the window is 230
    // wide. An index past the shown gauges still gives a rectangle.
    EXPECT_EQ(GaugeCellRect(proc, 7), (PixelRect{1610, 0, 230, 170}));
}

struct PlacementCase {
    const char* Name;
    int SavedLeft;
    int SavedTop;
    // The monitor rectangles, then the index of the primary one.
    MonitorSet Monitors;
    int WindowWidth;
    int WindowHeight;
    // The flag is true when the window is centred and false when the saved corner is kept; the
    // corner to use follows.
    StartupPlacement Expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }

class PlacementTable : public testing::TestWithParam<PlacementCase> {};

// A saved corner is kept if it lies on some monitor, even when most of the window does not.
// Otherwise the window is centred on the primary: (1920 - 230) / 2 = 845 and (1080 - 220) / 2 =
// 430, plus that monitor's own corner, so 2765 with the primary at 1920. A window larger than the
// primary starts at its corner instead of at a negative offset.
TEST_P(PlacementTable, CornerOrCentre)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceAtStartup(c.SavedLeft, c.SavedTop, c.Monitors, c.WindowWidth, c.WindowHeight), c.Expected);
}

const PixelRect kOneScreen{0, 0, 1920, 1080};
const PixelRect kRightOfIt{1920, 0, 1920, 1080};
const MonitorSet kScreen{{kOneScreen}, 0};
const MonitorSet kSideBySide{{kOneScreen, kRightOfIt}, 0};
// Right and bottom edges are exclusive: 1919 is on the screen and 1920 is not. The pair -1, -1
// means not saved even where a monitor covers that point, while -1000, 100 is a valid corner on a
// monitor to the left.
const PlacementCase kPlacementCases[] = {
    {"NotSaved", -1, -1, kScreen, 230, 220, {true, 845, 430}},
    {"LeftOnlyNegative", -5, 100, kScreen, 230, 220, {true, 845, 430}},
    {"LeftAtScreenWidth", 1920, 0, kScreen, 230, 220, {true, 845, 430}},
    {"TopAtScreenHeight", 0, 1080, kScreen, 230, 220, {true, 845, 430}},
    {"LastPixelKeptAlmostOffScreen", 1919, 0, kScreen, 230, 220, {false, 1919, 0}},
    {"SavedCorner", 300, 200, kScreen, 1380, 390, {false, 300, 200}},
    {"WindowBiggerThanDesktop", -1, -1, kScreen, 2300, 1270, {true, 0, 0}},
    {"OddDifferenceRoundsDown", -1, -1, kScreen, 115, 705, {true, 902, 187}},
    // Several monitors: the first start opens on the primary one, never across a seam.
    {"TwoProcessorsCentredOnThePrimaryOfTwo", -1, -1, kSideBySide, 230, 390, {true, 845, 345}},
    {"PrimaryOnTheRight", -1, -1, {{kOneScreen, kRightOfIt}, 1}, 230, 220, {true, 2765, 430}},
    {"MonitorLeftOfPrimary", -1, -1, {{{-1280, 0, 1280, 1024}, kOneScreen}, 1}, 230, 220, {true, 845, 430}},
    {"BiggerThanThePrimaryKeepsToItsCorner", -1, -1, {{kOneScreen, kRightOfIt}, 1}, 4000, 2000, {true, 1920, 0}},
    {"NeverSavedOnAMonitorAboveAndLeft", -1, -1, {{{-1280, -200, 1280, 1280}, kOneScreen}, 1}, 230, 220,
        {true, 845, 430}},
    {"CornerOnSecondMonitorKept", 2000, 100, kSideBySide, 230, 220, {false, 2000, 100}},
    {"CornerOnAMonitorLeftOfPrimary", -1000, 100, {{{-1280, 0, 1280, 1024}, kOneScreen}, 1}, 230, 220,
        {false, -1000, 100}},
    {"CornerOnAMonitorNoLongerThere", 2500, 300, kScreen, 230, 390, {true, 845, 345}},
    // Within the rectangle around both, but below the smaller monitor: on neither.
    {"CornerInTheHoleBesideASmallerMonitor", 2500, 900, {{kOneScreen, {1920, 0, 1280, 720}}, 0}, 230, 390,
        {true, 845, 345}},
};

INSTANTIATE_TEST_SUITE_P(Startup, PlacementTable, testing::ValuesIn(kPlacementCases),
    [](const auto& info) { return std::string(info.param.Name); });

struct KeepCase {
    const char* Name;
    PixelRect Window;
    PixelRect Area;
    int Left;
    int Top;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.Name; }

class KeepOnAreaTable : public testing::TestWithParam<KeepCase> {};

// Each axis is handled alone and the size is left as it is: a window 230 wide at 1915 moves to
// 1920 - 230 = 1690, and one already inside stays put.
TEST_P(KeepOnAreaTable, LeastMoveOntoTheArea)
{
    const KeepCase& c = GetParam();
    const PixelRect kept = KeepOnArea(c.Window, c.Area);
    EXPECT_EQ(kept, (PixelRect{c.Left, c.Top, c.Window.Width, c.Window.Height}));
}

// A window wider than the area cannot fit, so just its corner is held inside: 1500 stays, 2500
// becomes 1919, the last pixel, and -100 becomes 0. The area may start below zero, as with -1500
// moved to -1280, and an empty area changes nothing.
const KeepCase kKeepCases[] = {
    {"AlreadyInside", {10, 20, 230, 390}, {0, 0, 1920, 1080}, 10, 20},
    {"TouchingTheFarEdges", {1690, 690, 230, 390}, {0, 0, 1920, 1080}, 1690, 690},
    {"OffTheBottomRight", {1915, 1075, 230, 390}, {0, 0, 1920, 1080}, 1690, 690},
    {"OffTheTopLeft", {-50, -7, 230, 390}, {0, 0, 1920, 1080}, 0, 0},
    {"OnlyOneAxisOff", {100, 900, 230, 390}, {0, 0, 1920, 1080}, 100, 690},
    {"WiderThanTheAreaKeepsItsCorner", {1500, 100, 3680, 390}, {0, 0, 1920, 1080}, 1500, 100},
    {"WiderThanTheAreaCornerOffIt", {2500, 100, 3680, 390}, {0, 0, 1920, 1080}, 1919, 100},
    {"WiderThanTheAreaCornerLeftOfIt", {-100, 100, 3680, 390}, {0, 0, 1920, 1080}, 0, 100},
    {"DesktopLeftOfPrimary", {-1500, 900, 230, 390}, {-1280, 0, 3200, 1080}, -1280, 690},
    {"EmptyAreaLeavesItAlone", {5000, 5000, 230, 390}, {0, 0, 0, 0}, 5000, 5000},
};

INSTANTIATE_TEST_SUITE_P(Windows, KeepOnAreaTable, testing::ValuesIn(kKeepCases),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
