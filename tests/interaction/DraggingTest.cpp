/*
 * Checks dragging a window on a single monitor, from the press through the moves to the release.
 * One DragState carries everything between the calls: TrackSnapKeys sets whether edges attract,
 * BeginDrag records the press, DragTo answers with a new position or nothing, and EndDrag stops
 * it. The table covers the snapping distances, the other tests the buttons and keys.
 */
#include "interaction/Dragging.h"

#include <gtest/gtest.h>

namespace {

const MonitorSet Screen{{PixelRect{0, 0, 1920, 1080}}, 0};

struct DragCase {
    const char* Name;
    PixelRect Window;
    ModifierKeys Held;  // reported by a key event before the move
    std::int32_t PressX, PressY, MoveX, MoveY;
    WindowPosition Expected;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.Name; }

class DragMove : public testing::TestWithParam<DragCase> {};

TEST_P(DragMove, FollowsPointerAndSnapsToPrimaryScreenEdges)
{
    const DragCase& c = GetParam();
    DragState state;
    // The keys are reported before the press, so the cases with Ctrl or Shift held also need
    // BeginDrag to leave the snapping switch alone.
    TrackSnapKeys(state, c.Held);
    BeginDrag(state, MouseButton::Left, c.PressX, c.PressY);
    const auto moved = DragTo(state, c.MoveX, c.MoveY, c.Window, Screen);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->Left, c.Expected.Left);
    EXPECT_EQ(moved->Top, c.Expected.Top);
}

// Flush right on this screen is 1920 - 230 = 1690 and flush bottom 1080 - 220 = 860. An edge
// attracts at less than 20 pixels: a move to x = 109 gives 10 + 109 - 100 = 19 and snaps to 0,
// while 110 gives 20 and stays. The window 1900 wide lands at 15, near both sides; the right edge
// wins, so it goes to 1920 - 1900 = 20.
constexpr PixelRect Gadget{10, 400, 230, 220};
constexpr ModifierKeys None{};
constexpr ModifierKeys Ctrl{false, false, true};
constexpr ModifierKeys Shift{true, false, false};
constexpr ModifierKeys Alt{false, true, false};

// Press at (100, 50); the move's target gives the unsnapped new position L + x - 100, T + y - 50.
INSTANTIATE_TEST_SUITE_P(Snapping, DragMove,
    testing::Values(DragCase{"left15SnapsTo0", Gadget, None, 100, 50, 105, 50, {0, 400}},
        DragCase{"leftMinus19SnapsTo0", Gadget, None, 100, 50, 71, 50, {0, 400}},
        DragCase{"leftMinus20Stays", Gadget, None, 100, 50, 70, 50, {-20, 400}},
        DragCase{"left19SnapsTo0", Gadget, None, 100, 50, 109, 50, {0, 400}},
        DragCase{"left20Stays", Gadget, None, 100, 50, 110, 50, {20, 400}},
        DragCase{"left1675SnapsFlushRight", Gadget, None, 100, 50, 1765, 50, {1690, 400}},
        DragCase{"left1710Stays", Gadget, None, 100, 50, 1800, 50, {1710, 400}},
        DragCase{"top845SnapsFlushBottom", Gadget, None, 100, 50, 500, 495, {410, 860}},
        DragCase{"top19SnapsTo0", Gadget, None, 100, 50, 500, -331, {410, 0}},
        DragCase{"top20Stays", Gadget, None, 100, 50, 500, -330, {410, 20}},
        DragCase{"farOffScreenFollows", Gadget, None, 100, 50, 3100, -950, {3010, -600}},
        DragCase{"wideWindowRightWins", {10, 400, 1900, 220}, None, 100, 50, 105, 50, {20, 400}},
        DragCase{"ctrlHeldNoSnap", Gadget, Ctrl, 100, 50, 105, 495, {15, 845}},
        DragCase{"shiftHeldNoSnap", Gadget, Shift, 100, 50, 1765, 50, {1675, 400}},
        DragCase{"altHeldStillSnaps", Gadget, Alt, 100, 50, 105, 50, {0, 400}}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.Name); });

TEST(DragState, RightButtonNeitherStartsNorMovesButItsReleaseEndsADrag)
{
    DragState state;
    BeginDrag(state, MouseButton::Right, 100, 50);
    EXPECT_FALSE(state.Dragging);
    EXPECT_FALSE(DragTo(state, 105, 50, Gadget, Screen).has_value());

    BeginDrag(state, MouseButton::Left, 100, 50);
    BeginDrag(state, MouseButton::Right, 7, 7);  // the popup's press must not move the origin
    // Measured from the left press, 10 + 300 - 100 = 210 and 400 + 250 - 50 = 600; an origin of
    // (7, 7) would give other numbers.
    EXPECT_EQ(DragTo(state, 300, 250, Gadget, Screen), (WindowPosition{210, 600}));

    EndDrag(state);  // released with the right button: any release ends the drag
    EXPECT_FALSE(state.Dragging);
    EXPECT_FALSE(DragTo(state, 300, 250, Gadget, Screen).has_value());
}

TEST(DragState, ReleasingCtrlSwitchesSnappingBackOn)
{
    // Each report replaces the one before, so snapping comes back as soon as neither Ctrl nor
    // Shift is held.
    DragState state;
    TrackSnapKeys(state, Ctrl);
    EXPECT_FALSE(state.SnapToEdges);
    TrackSnapKeys(state, None);
    EXPECT_TRUE(state.SnapToEdges);
    TrackSnapKeys(state, Shift);  // Ctrl released while Shift is still down
    EXPECT_FALSE(state.SnapToEdges);
}

}  // namespace
