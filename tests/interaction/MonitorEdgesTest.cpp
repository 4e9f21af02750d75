// Snapping among several monitors: the edges of the monitor holding most of the window first,
// then those of the other monitors the window lies on.
#include "interaction/Dragging.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const PixelRect kLeft{0, 0, 1920, 1080};
const PixelRect kRight{1920, 0, 1920, 1080};
const MonitorSet kSideBySide{{kLeft, kRight}, 0};

struct SnapCase {
    const char* Name;
    MonitorSet Monitors;
    PixelRect Moved;  // the unsnapped window
    WindowPosition Expected;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.Name; }

class MonitorSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(MonitorSnap, SnapsToTheEdgesOfTheMonitorsItLiesOn)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(SnapToMonitorEdges(c.Moved, c.Monitors, 20), c.Expected);
}

const SnapCase kSnapCases[] = {
    {"TenRightOfTheSeam", kSideBySide, {1930, 300, 230, 390}, {1920, 300}},
    {"TenShortOfTheSecondsRightEdge", kSideBySide, {3600, 300, 230, 390}, {3610, 300}},
    {"NineteenOverTheSecondsRightEdge", kSideBySide, {3629, 300, 230, 390}, {3610, 300}},
    {"TwentyOverTheSecondsRightEdgeStays", kSideBySide, {3630, 300, 230, 390}, {3630, 300}},
    {"RightEdgeTenShortOfTheSeam", kSideBySide, {1680, 300, 230, 390}, {1690, 300}},
    {"LeftEdgeFifteenLeftOfTheSeamMostlyOnTheSecond", kSideBySide, {1905, 300, 230, 390}, {1920, 300}},
    {"TopOfTheSecond", kSideBySide, {2500, 15, 230, 390}, {2500, 0}},
    {"BottomOfTheSecond", kSideBySide, {2500, 680, 230, 390}, {2500, 690}},
    {"InTheMiddleOfTheSecond", kSideBySide, {2500, 300, 230, 390}, {2500, 300}},
    {"PrimaryOnTheRightLeftEdgeOfTheDesktop", {{kLeft, kRight}, 1}, {-15, 300, 230, 390}, {0, 300}},
    // Monitors of different heights: the shorter one's bottom edge where it meets the window.
    {"TheOthersBottomWhereItMeetsTheWindow", {{kLeft, {1920, 0, 1280, 1024}}, 0}, {1800, 640, 230, 390}, {1800, 634}},
    // The holding monitor's edge wins over a nearer one of another monitor.
    {"TheHoldingMonitorFirst", {{kLeft, {1920, 0, 1920, 1070}}, 0}, {1800, 675, 230, 390}, {1800, 690}},
    // A monitor the window does not lie on lends it no edge.
    {"AMonitorItDoesNotMeet", {{kLeft, {1920, 2000, 1920, 1080}}, 0}, {1930, 300, 230, 390}, {1930, 300}},
};

INSTANTIATE_TEST_SUITE_P(Monitors, MonitorSnap, testing::ValuesIn(kSnapCases),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MonitorSnap, ADragOverTheSeamSnapsOnTheFarSide)
{
    DragState state;
    BeginDrag(state, MouseButton::Left, 100, 50);
    // The window's left edge comes 10 px right of the seam, then 10 px short of the far edge.
    EXPECT_EQ(DragTo(state, 100 + 1930 - 1500, 50, {1500, 300, 230, 390}, kSideBySide), (WindowPosition{1920, 300}));
    EXPECT_EQ(DragTo(state, 100 + 3600 - 1920, 50, {1920, 300, 230, 390}, kSideBySide), (WindowPosition{3610, 300}));
}

}  // namespace
