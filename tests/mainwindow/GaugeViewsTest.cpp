// The gauge views inside the running window: where they lie, what their faces carry, and how the
// frame tick moves them.
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/gauges/GaugeWidget.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

struct PlacementCase {
    const char* Name;
    int Cores;
    QSize Screen;
    bool Small;
    bool ProcessorMode;
    QSize Window;
    std::vector<QRect> Views;
    double Scale;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.Name; }

class GaugePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(GaugePlacement, ViewsFillEachColumnTopDown)
{
    const PlacementCase& c = GetParam();
    MainWindowHarness h(c.Cores);
    h.Monitors = {QRect(QPoint(0, 0), c.Screen)};
    GaugeSettings saved;
    saved.SmallSize = c.Small ? ChoiceOn : ChoiceOff;
    saved.ProcessorMode = c.ProcessorMode ? ChoiceOn : ChoiceOff;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    const MainWindow& window = h.Window();

    EXPECT_EQ(window.size(), c.Window);
    ASSERT_EQ(static_cast<int>(c.Views.size()), c.Cores);
    for (int i = 0; i < c.Cores; ++i) {
        EXPECT_EQ(CellOf(window, i), c.Views[static_cast<std::size_t>(i)]) << "view " << i;
        EXPECT_DOUBLE_EQ(GaugeOf(window, i).Scale(), c.Scale) << i;
    }
    // In Processor Usage mode only view 0 is inside the window.
    const QRect client = window.rect();
    for (int i = 0; i < c.Cores; ++i) EXPECT_EQ(client.intersects(CellOf(window, i)), !c.ProcessorMode || i == 0) << i;
}

std::vector<QRect> Cells(std::initializer_list<QPoint> corners, QSize cell)
{
    std::vector<QRect> rects;
    for (QPoint corner : corners) rects.emplace_back(corner, cell);
    return rects;
}

INSTANTIATE_TEST_SUITE_P(Layouts, GaugePlacement,
    ::testing::Values(
        // Columns on a 400 px high screen: two rows of 230 x 170.
        PlacementCase{"SixNormal", 6, QSize(1920, 400), false, false, QSize(690, 390),
            Cells({{0, 0}, {0, 170}, {230, 0}, {230, 170}, {460, 0}, {460, 170}}, QSize(230, 170)), 1.0},
        // Columns on a 200 px high screen: two rows of 115 x 85, the face at half size.
        PlacementCase{"SixSmall", 6, QSize(1920, 200), true, false, QSize(345, 195),
            Cells({{0, 0}, {0, 85}, {115, 0}, {115, 85}, {230, 0}, {230, 85}}, QSize(115, 85)), 0.5},
        PlacementCase{"EightProcessorUsage", 8, QSize(1920, 1080), false, true, QSize(230, 220),
            Cells({{0, 0}, {230, 0}, {460, 0}, {690, 0}, {920, 0}, {1150, 0}, {1380, 0}, {1610, 0}}, QSize(230, 170)),
            1.0},
        PlacementCase{
            "OneCore", 1, QSize(1920, 1080), false, false, QSize(230, 220), Cells({{0, 0}}, QSize(230, 170)), 1.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GaugeViews, SmallViewShowsTheWholeFaceAtHalfSize)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.SmallSize = ChoiceOn;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    const QImage shown = h.Window().Gauges()->grab(CellOf(h.Window(), 1)).toImage();
    ASSERT_EQ(shown.size(), QSize(115, 85));
    // The label sits in the face's left 60 px at y 120: at half size, in the left 30 px at y 60.
    const QImage half = FreshFace(false, 1).scaled(115, 85, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(MaxChannelDifference(Region(shown, QRect(0, 58, 30, 17)), Region(half, QRect(0, 58, 30, 17))), 40);
    // Something is drawn there at all: the label is not just the black face.
    EXPECT_GT(MaxChannelDifference(Region(shown, QRect(0, 58, 30, 17)),
                  Region(FreshFace(false, -1).scaled(115, 85), QRect(0, 58, 30, 17))),
        60);
}

// Left 60 px of the face at the label's height: the needle at rest and the hub lie elsewhere.
const QRect LabelArea(0, 112, 60, 40);

TEST(GaugeViews, CoreLabelsFollowCorePositions)
{
    MainWindowHarness h(6);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    for (int i = 0; i < 6; ++i) {
        const QImage face = FaceOf(h.Window(), i);
        EXPECT_TRUE(SamePixels(Region(face, LabelArea), Region(FreshFace(false, i), LabelArea))) << i;
        EXPECT_FALSE(SamePixels(Region(face, LabelArea), Region(FreshFace(false, (i + 1) % 6), LabelArea))) << i;
        // And that is what shows on screen.
        const QImage shown = h.Window().Gauges()->grab(CellOf(h.Window(), i)).toImage();
        EXPECT_LE(MaxChannelDifference(Region(shown, LabelArea), Region(FreshFace(false, i), LabelArea)), 8) << i;
        EXPECT_GT(MaxChannelDifference(Region(shown, LabelArea), Region(FreshFace(false, i + 1), LabelArea)), 60) << i;
    }
}

TEST(GaugeViews, NumberOffAndOnRestoresTheLabelsOfViewsOutsideTheWindowToo)
{
    MainWindowHarness h(8);
    GaugeSettings saved;
    saved.ProcessorMode = ChoiceOn;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    h.Trigger(MenuItem::HideNumber);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(SamePixels(FaceOf(h.Window(), i), FreshFace(false, -1))) << i;
    h.Trigger(MenuItem::ShowNumber);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(SamePixels(FaceOf(h.Window(), i), FreshFace(false, i))) << i;
}

TEST(FrameTickOnScreen, AnIdleCoreIsNotRepaintedBetweenSamples)
{
    MainWindowHarness h(2);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();
    // The test drives the frames itself.
    window.FrameTimer()->stop();
    h.Cpu->SetLoad({0.0, 60.0});
    h.Tick(10);  // a whole cycle: core 1 moves towards 60
    h.Cpu->SetLoad({0.0, 20.0});
    h.Tick();  // the next sampling tick: core 1 now heads back to 20
    MainWindowHarness::Pump(30);

    const long long idle = GaugeOf(window, 0).DrawCount();
    const long long busy = GaugeOf(window, 1).DrawCount();
    for (int frame = 1; frame < 10; ++frame) {
        h.Tick();
        MainWindowHarness::Pump(20);
    }
    EXPECT_EQ(GaugeOf(window, 0).DrawCount(), idle);
    EXPECT_GT(GaugeOf(window, 1).DrawCount(), busy);
    EXPECT_FLOAT_EQ(GaugeOf(window, 0).Angle(), 60.0f);
    EXPECT_NEAR(GaugeOf(window, 1).Angle(), 60.0f - 1.2f * 24.0f, 0.01f);
}

TEST(FrameTickOnScreen, TheRunningTimerMovesTheNeedlesAndTheTitle)
{
    MainWindowHarness h(2);
    h.Cpu->SetLoad({30.0, 50.0});
    GaugeSettings saved;
    saved.FramesPerSecond = 20;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    // Two and a half seconds at 20 frames per second: the needles have reached the load.
    MainWindowHarness::Pump(2500);
    EXPECT_NEAR(GaugeOf(h.Window(), 0).Angle(), 60.0f - 1.2f * 30.0f, 0.5f);
    EXPECT_NEAR(GaugeOf(h.Window(), 1).Angle(), 0.0f, 0.5f);
    EXPECT_EQ(h.Window().UsageText(), "40");
}

}  // namespace
