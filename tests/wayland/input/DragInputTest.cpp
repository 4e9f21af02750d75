#include "desktop/wayland/DragInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the compositor does while the surface is dragged, as far as the pointer goes: it moves the
// pointer, tells the relative motion where it offers it, and tells the surface-local place either
// relative to where the surface is now or, as sway does during a press, relative to where the
// surface was when the button went down.
enum class Compositor { Sway, HonestNoRelative };

struct Move {
    double Dx, Dy;  // logical pixels
    bool Ctrl = false;
};

struct DragCase {
    const char* Name;
    Compositor Kind;
    double Scale;
    MonitorSet Monitors;  // the core's pixels
    PixelRect Window;     // the core's pixels
    PointF Press;         // surface-local, logical
    std::vector<Move> Moves;
    WindowPosition Expected;  // after the release
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.Name; }

// The front-end between the compositor and the core's dragging rules, as the main window's input
// does it: every motion event hands the core the pointer's place in the window as it is now, and
// the core's answer moves the window.
class DriveDrag {
public:
    explicit DriveDrag(const DragCase& c) : c_(c), window_(c.Window) {}

    WindowPosition Run()
    {
        // The pointer where the press lands, logical pixels; the surface's logical place at press.
        pointer_ = PointF{window_.Left / c_.Scale + c_.Press.X, window_.Top / c_.Scale + c_.Press.Y};
        const PointF surfaceAtPress{window_.Left / c_.Scale, window_.Top / c_.Scale};
        const bool relative = c_.Kind == Compositor::Sway;
        const WindowPosition grip = pointerTrack_.Press(c_.Press, window_, c_.Scale, relative);
        drag_.SnapDistance = static_cast<std::int32_t>(DesignedSnapDistance * c_.Scale);
        BeginDrag(drag_, MouseButton::Left, grip.Left, grip.Top);
        for (const Move& move : c_.Moves) {
            TrackSnapKeys(drag_, ModifierKeys{false, false, move.Ctrl});
            pointer_.X += move.Dx;
            pointer_.Y += move.Dy;
            if (relative) {
                pointerTrack_.MovedBy(move.Dx, move.Dy);
                Feed();
                // sway's surface-local place, taken from the surface's old place: left aside.
                pointerTrack_.MovedTo(PointF{pointer_.X - surfaceAtPress.X, pointer_.Y - surfaceAtPress.Y}, window_);
                Feed();
            } else {
                pointerTrack_.MovedTo(
                    PointF{pointer_.X - window_.Left / c_.Scale, pointer_.Y - window_.Top / c_.Scale}, window_);
                Feed();
            }
        }
        const auto dropped = PlaceAfterDrop(
            window_, pointerTrack_.Place(), pointerTrack_.Grip(), c_.Monitors, drag_.SnapToEdges, drag_.SnapDistance);
        if (dropped) window_ = PixelRect{dropped->Left, dropped->Top, window_.Width, window_.Height};
        EndDrag(drag_);
        pointerTrack_.Release();
        return WindowPosition{window_.Left, window_.Top};
    }

private:
    void Feed()
    {
        const WindowPosition at = pointerTrack_.In(window_);
        const auto moved = DragTo(drag_, at.Left, at.Top, window_, c_.Monitors);
        if (moved) window_ = PixelRect{moved->Left, moved->Top, window_.Width, window_.Height};
    }

    const DragCase& c_;
    PixelRect window_;
    PointF pointer_{};
    DragPointer pointerTrack_;
    DragState drag_;
};

std::vector<Move> Steps(int count, double dx, double dy, bool ctrl = false)
{
    return std::vector<Move>(static_cast<std::size_t>(count), Move{dx, dy, ctrl});
}

std::vector<Move> Then(std::vector<Move> first, const std::vector<Move>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const MonitorSet OneOutput{{PixelRect{0, 0, 1280, 800}}, 0};
// 1280 × 800 at 1, and 1600 × 1200 logical to its right, in the pixels of a window at scale 1.
const MonitorSet TwoOutputs{{PixelRect{0, 0, 1280, 800}, PixelRect{1280, 0, 1600, 1200}}, 0};
// The same seen from a window on an output at scale 2.
const MonitorSet OneOutputAt2{{PixelRect{0, 0, 2560, 1600}}, 0};
const MonitorSet OneOutputAt125{{PixelRect{0, 0, 1600, 1000}}, 0};

class DragOfLayerSurface : public testing::TestWithParam<DragCase> {};

TEST_P(DragOfLayerSurface, MovesTheWindowWithThePointer)
{
    const DragCase& c = GetParam();
    const WindowPosition result = DriveDrag(c).Run();
    EXPECT_EQ(result.Left, c.Expected.Left);
    EXPECT_EQ(result.Top, c.Expected.Top);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragOfLayerSurface,
    testing::Values(
        // sway's surface-local places run away from the pointer once the surface moved: the
        // relative motion alone gives the way.
        DragCase{"swayBy200And100", Compositor::Sway, 1.0, OneOutput, {525, 205, 230, 390}, {100, 100},
            Steps(10, 20, 10), {725, 305}},
        DragCase{"swayOneLongMove", Compositor::Sway, 1.0, OneOutput, {525, 205, 230, 390}, {100, 100},
            Steps(1, 200, 100), {725, 305}},
        DragCase{"swayThereAndBack", Compositor::Sway, 1.0, OneOutput, {525, 205, 230, 390}, {100, 100},
            Then(Steps(7, 30, -10), Steps(7, -30, 10)), {525, 205}},
        DragCase{"sway15FromLeftSnapsTo0", Compositor::Sway, 1.0, OneOutput, {215, 205, 230, 390}, {40, 300},
            Steps(8, -25, 0), {0, 205}},
        DragCase{"swayCtrlHeld15FromLeftStays", Compositor::Sway, 1.0, OneOutput, {215, 205, 230, 390}, {40, 300},
            Steps(8, -25, 0, true), {15, 205}},
        DragCase{"swayCtrlLetGoSnapsAtNextMove", Compositor::Sway, 1.0, OneOutput, {215, 205, 230, 390}, {40, 300},
            Then(Steps(8, -25, 0, true), Steps(1, 0, 1)), {0, 206}},
        // Past the snap and out again: the snapped place does not stick to the pointer.
        DragCase{"swaySnapsThenLeaves", Compositor::Sway, 1.0, OneOutput, {215, 205, 230, 390}, {40, 300},
            Then(Steps(8, -25, 0), Steps(4, 25, 0)), {115, 205}},
        DragCase{"swayHalfPixelSteps", Compositor::Sway, 1.0, OneOutput, {525, 205, 230, 390}, {100, 100},
            Steps(8, 0.5, -0.5), {529, 201}},
        // At scale 2 the core's pixels are twice the logical ones; 20 logical pixels snap.
        DragCase{"swayAtScale2", Compositor::Sway, 2.0, OneOutputAt2, {1050, 410, 460, 780}, {50, 50},
            Steps(10, 20, 10), {1450, 610}},
        DragCase{"swayAtScale2SnapsWithin20Logical", Compositor::Sway, 2.0, OneOutputAt2, {430, 410, 460, 780},
            {50, 50}, Steps(2, -100, 0), {0, 410}},
        DragCase{"swayAtScale125", Compositor::Sway, 1.25, OneOutputAt125, {600, 300, 288, 488}, {40, 40},
            Steps(8, 8, 4), {680, 340}},
        // Without relative motion the surface-local place counts from where the surface is now.
        DragCase{"noRelativeBy200And100", Compositor::HonestNoRelative, 1.0, OneOutput, {525, 205, 230, 390},
            {100, 100}, Steps(10, 20, 10), {725, 305}},
        DragCase{"noRelativeAtScale2", Compositor::HonestNoRelative, 2.0, OneOutputAt2, {1050, 410, 460, 780}, {50, 50},
            Steps(10, 20, 10), {1450, 610}},
        // Released with the pointer over the second output while most of the window is still on
        // the first: it goes there, wholly, against its left edge.
        DragCase{"releasedOverSecondOutput", Compositor::Sway, 1.0, TwoOutputs, {1000, 200, 230, 390}, {220, 100},
            Steps(4, 20, 0), {1280, 200}},
        DragCase{"releasedOverSecondOutputSnapsToItsTop", Compositor::Sway, 1.0, TwoOutputs, {1000, 200, 230, 390},
            {220, 100}, Steps(4, 20, -46), {1280, 0}},
        DragCase{"releasedOverSecondOutputCtrlHeld", Compositor::Sway, 1.0, TwoOutputs, {1000, 200, 230, 390},
            {220, 100}, Steps(4, 20, -46, true), {1280, 16}},
        // Across the seam with the pointer still over the first output: it stays there, wholly.
        DragCase{"releasedAcrossTheSeamOverTheFirstOutput", Compositor::Sway, 1.0, TwoOutputs, {1000, 200, 230, 390},
            {10, 100}, Steps(2, 130, 0), {1050, 200}},
        // Over the window's own output the drag's place stands.
        DragCase{"releasedOverItsOwnOutput", Compositor::Sway, 1.0, TwoOutputs, {1000, 200, 230, 390}, {220, 100},
            Steps(1, 20, 0), {1020, 200}}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.Name); });

TEST(DragPointer, FollowsOnlyTheMotionItWasToldToAndNothingAfterTheRelease)
{
    const PixelRect window{100, 100, 230, 390};
    DragPointer relative;
    EXPECT_EQ(relative.Press(PointF{10, 20}, window, 1.0, true), (WindowPosition{10, 20}));
    relative.MovedTo(PointF{500, 500}, window);
    EXPECT_EQ(relative.In(window), (WindowPosition{10, 20}));
    relative.MovedBy(5, -5);
    EXPECT_EQ(relative.In(window), (WindowPosition{15, 15}));
    relative.Release();
    relative.MovedBy(50, 50);
    EXPECT_EQ(relative.In(window), (WindowPosition{15, 15}));

    DragPointer local;
    local.Press(PointF{10, 20}, window, 1.0, false);
    local.MovedBy(50, 50);
    EXPECT_EQ(local.In(window), (WindowPosition{10, 20}));
    local.MovedTo(PointF{30, 40}, window.Translated(5, 5));
    EXPECT_EQ(local.In(window), (WindowPosition{35, 45}));
}

struct ClickCase {
    const char* Name;
    std::uint32_t FirstMs, SecondMs;
    PointF FirstAt, SecondAt;
    bool Double;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.Name; }

class DoubleClick : public testing::TestWithParam<ClickCase> {};

TEST_P(DoubleClick, PairsTwoPressesCloseInTimeAndPlace)
{
    const ClickCase& c = GetParam();
    DoubleClickWatch watch(400, 4);
    EXPECT_FALSE(watch.Press(c.FirstMs, c.FirstAt));
    EXPECT_EQ(watch.Press(c.SecondMs, c.SecondAt), c.Double);
}

INSTANTIATE_TEST_SUITE_P(Presses, DoubleClick,
    testing::Values(ClickCase{"quickAndStill", 1000, 1250, {50, 50}, {51, 49}, true},
        ClickCase{"atTheInterval", 1000, 1400, {50, 50}, {50, 50}, true},
        ClickCase{"tooLate", 1000, 1401, {50, 50}, {50, 50}, false},
        ClickCase{"tooFar", 1000, 1100, {50, 50}, {55, 50}, false},
        ClickCase{"acrossTheClocksWrap", 0xFFFFFF00u, 0x00000050u, {50, 50}, {50, 50}, true}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.Name); });

TEST(DoubleClick, AThirdPressStartsAfreshAndAnotherButtonPartsThePair)
{
    DoubleClickWatch watch(400, 4);
    EXPECT_FALSE(watch.Press(100, PointF{5, 5}));
    EXPECT_TRUE(watch.Press(200, PointF{5, 5}));
    EXPECT_FALSE(watch.Press(300, PointF{5, 5}));
    watch.Forget();
    EXPECT_FALSE(watch.Press(350, PointF{5, 5}));
    EXPECT_TRUE(watch.Press(360, PointF{5, 5}));
}

}  // namespace
