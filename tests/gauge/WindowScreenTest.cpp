// Which monitor is the window's screen, and how it is kept on the monitors when it starts or
// changes size.
#include <gtest/gtest.h>

#include <string>

#include "gauge/WindowGeometry.h"
#include "geometry/Monitors.h"

namespace {

const PixelRect kLeft{0, 0, 1920, 1080};
const PixelRect kRight{1920, 0, 1920, 1080};
const PixelRect kSmallRight{1920, 0, 1280, 720};
const MonitorSet kSideBySide{{kLeft, kRight}, 0};
const MonitorSet kRightPrimary{{kLeft, kRight}, 1};
const MonitorSet kUneven{{kLeft, kSmallRight}, 0};

struct HoldingCase {
    const char* Name;
    MonitorSet Monitors;
    PixelRect Window;
    PixelRect Screen;
};

void PrintTo(const HoldingCase& c, std::ostream* os) { *os << c.Name; }

class HoldingTable : public testing::TestWithParam<HoldingCase> {};

TEST_P(HoldingTable, TheMonitorWithTheLargestShareOfTheWindow)
{
    const HoldingCase& c = GetParam();
    EXPECT_EQ(MonitorHolding(c.Monitors, c.Window), c.Screen);
}

const HoldingCase kHoldingCases[] = {
    {"WhollyOnTheSecond", kSideBySide, {2500, 300, 230, 390}, kRight},
    {"MostlyOnTheFirst", kSideBySide, {1800, 300, 230, 390}, kLeft},
    {"MostlyOnTheSecond", kSideBySide, {1810, 300, 230, 390}, kRight},
    {"HalvesGoToThePrimary", kSideBySide, {1805, 300, 230, 390}, kLeft},
    {"HalvesGoToThePrimaryOnTheRight", kRightPrimary, {1805, 300, 230, 390}, kRight},
    {"OnNoMonitorThePrimary", kRightPrimary, {-900, 5000, 230, 390}, kRight},
    {"TheOnlyOneEvenWhenOffIt", {{kLeft}, 0}, {3000, 300, 230, 390}, kLeft},
};

INSTANTIATE_TEST_SUITE_P(Monitors, HoldingTable, testing::ValuesIn(kHoldingCases),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WhollyOnMonitors, HolesBetweenMonitorsOfDifferentSizesCount)
{
    EXPECT_TRUE(WhollyOnMonitors(kSideBySide, {1800, 300, 230, 390}));   // across the seam
    EXPECT_FALSE(WhollyOnMonitors(kSideBySide, {3700, 300, 230, 390}));  // off the right
    EXPECT_TRUE(WhollyOnMonitors(kUneven, {2500, 300, 230, 390}));
    EXPECT_FALSE(WhollyOnMonitors(kUneven, {2500, 600, 230, 390}));  // below the smaller one
    // Two monitors showing the same picture overlap wholly.
    EXPECT_TRUE(WhollyOnMonitors({{kLeft, kLeft}, 0}, {1690, 690, 230, 390}));
    EXPECT_FALSE(WhollyOnMonitors({{kLeft, kLeft}, 0}, {1691, 690, 230, 390}));
}

struct KeepCase {
    const char* Name;
    MonitorSet Monitors;
    PixelRect Window;
    int Left;
    int Top;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.Name; }

class KeepOnMonitorsTable : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepOnMonitorsTable, LeastMoveOntoTheMonitors)
{
    const KeepCase& c = GetParam();
    const PixelRect kept = KeepOnMonitors(c.Window, c.Monitors);
    EXPECT_EQ(kept.Left, c.Left);
    EXPECT_EQ(kept.Top, c.Top);
    EXPECT_EQ(kept.Width, c.Window.Width);
    EXPECT_EQ(kept.Height, c.Window.Height);
}

const KeepCase kKeepCases[] = {
    // One monitor: the least move onto it, as KeepOnArea.
    {"OneMonitorOffTheBottomRight", {{kLeft}, 0}, {1915, 1075, 230, 390}, 1690, 690},
    {"OneMonitorWiderThanItKeepsItsCorner", {{kLeft}, 0}, {2500, 100, 3680, 390}, 1919, 100},
    // Several: a seam is no edge, the desktop's outer edges are.
    {"AcrossTheSeamStays", kSideBySide, {1800, 100, 230, 390}, 1800, 100},
    {"OffTheSecondsRightEdge", kSideBySide, {3700, 100, 230, 390}, 3610, 100},
    {"AcrossTheSeamAndOffTheTop", kSideBySide, {1800, -50, 230, 390}, 1800, 0},
    // Below the smaller monitor lies no monitor: the window goes onto the one holding most of it.
    {"IntoTheHoleBelowASmallerMonitor", kUneven, {2500, 600, 230, 390}, 2500, 330},
    {"WhollyInTheHoleGoesToThePrimary", kUneven, {2500, 800, 230, 390}, 1690, 690},
    // The second monitor is gone: the window comes onto the one that is left.
    {"OnAMonitorNoLongerThere", {{kLeft}, 0}, {2500, 300, 230, 390}, 1690, 300},
};

INSTANTIATE_TEST_SUITE_P(Windows, KeepOnMonitorsTable, testing::ValuesIn(kKeepCases),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
