#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "tests/reference/GaugeGrid.h"
#include "tests/reference/GaugeView.h"
#include "tests/widgets/TestPictures.h"

namespace {

void Furnish(GaugeView& view)
{
    view.SetFace(MarkedFace());
    view.SetNeedlePicture(SpikeNeedle());
    view.SetHubPicture(RingHub());
}

struct MouseCase {
    const char* Name;
    QPointF Where;  // grid pixels; the only view lies at (20, 10) to (249, 179)
    bool OnView;
};

std::ostream& operator<<(std::ostream& out, const MouseCase& c) { return out << c.Name; }

class GridMouse : public ::testing::TestWithParam<MouseCase> {};

// Presses on a view are the gauges' own (and taken, so the window does not see them twice);
// elsewhere they go on to the window beneath.
TEST_P(GridMouse, EventsOnViewsAreForwardedAndTaken)
{
    const MouseCase c = GetParam();
    GaugeGrid grid;
    grid.resize(300, 200);
    GaugeView& view = *grid.NewView();
    view.SetGeometry(QRect(20, 10, 230, 170));
    view.SetVisible(true);
    int down = 0, move = 0, up = 0;
    QPointF where;
    QObject::connect(&grid, &GaugeGrid::MouseDown, [&](QMouseEvent* e) {
        ++down;
        where = e->position();
    });
    QObject::connect(&grid, &GaugeGrid::MouseMove, [&](QMouseEvent*) { ++move; });
    QObject::connect(&grid, &GaugeGrid::MouseUp, [&](QMouseEvent*) { ++up; });
    const QPointF p = c.Where;
    QMouseEvent press(QEvent::MouseButtonPress, p, grid.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent motion(QEvent::MouseMove, p, grid.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
        QEvent::MouseButtonRelease, p, grid.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &press);
    QCoreApplication::sendEvent(&grid, &motion);
    QCoreApplication::sendEvent(&grid, &release);
    const int expected = c.OnView ? 1 : 0;
    EXPECT_EQ(down, expected);
    EXPECT_EQ(move, expected);
    EXPECT_EQ(up, expected);
    if (c.OnView) {
        EXPECT_EQ(where, p);
    }
    EXPECT_EQ(press.isAccepted(), c.OnView);
    EXPECT_EQ(release.isAccepted(), c.OnView);
}

INSTANTIATE_TEST_SUITE_P(Places, GridMouse,
    ::testing::Values(MouseCase{"inside", QPointF(32, 44), true}, MouseCase{"last_pixel", QPointF(249, 179), true},
        MouseCase{"left_of_view", QPointF(19, 44), false}, MouseCase{"below_view", QPointF(100, 180), false}));

TEST(GaugeGrid, HiddenViewIsNotPaintedAndLeavesBlack)
{
    GaugeGrid grid;
    grid.resize(230, 170);
    GaugeView& view = *grid.NewView();
    Furnish(view);
    view.SetGeometry(QRect(0, 0, 230, 170));
    view.SetVisible(true);
    EXPECT_EQ(grid.grab().toImage().pixel(4, 4), qRgb(0, 0, 255));
    view.SetVisible(false);
    const long long paints = view.PaintCount();
    EXPECT_EQ(grid.grab().toImage().pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(view.PaintCount(), paints);
}

// The window's pixels, as the window system has them.
QImage WindowPixels(QWidget& widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Views put their bands together aside and copy them into the window's pixels; drawing the same
// views straight through a painter (as when the grid is rendered into a picture) must give the
// same picture, through moves, picture changes, texts and both scales.
TEST(GaugeGrid, WindowShowsWhatAPainterWouldDraw)
{
    GaugeGrid grid;
    grid.resize(600, 200);
    std::vector<GaugeView*> views;
    for (int i = 0; i < 3; ++i) {
        GaugeView& view = *grid.NewView();
        Furnish(view);
        view.SetScale(i == 2 ? 0.5 : 1.0);
        view.SetGeometry(i == 2 ? QRect(470, 20, 115, 85) : QRect(5 + 235 * i, 5, 230, 170));
        view.SetVisible(true);
        views.push_back(&view);
    }
    grid.show();
    PumpEvents();
    const float angles[] = {60.0f, 37.5f, 12.25f, 0.0f, -3.0f, -44.0f, -60.0f, 25.0f};
    for (float angle : angles) {
        SCOPED_TRACE(angle);
        grid.BeginBatch();
        for (std::size_t i = 0; i < views.size(); ++i) {
            views[i]->SetAngle(angle - 10.0f * static_cast<float>(i));
            if (angle == 0.0f) {
                views[i]->SetNeedlePicture(RingHub());
                FacePatch& part = views[i]->Bitmap(QRect(150, 120, 60, 30));
                part.Image.fill(qRgb(90, 30, 200));
            }
            views[i]->Changed();
        }
        grid.EndBatch();
        PumpEvents();
        const QImage shown = WindowPixels(grid);
        const QImage drawn = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        // A turned picture's smooth edge may differ by a level or two with where on the picture
        // it is drawn (the sampling positions are rounded from there); a band put in the wrong
        // place or an old needle left behind differs by far more.
        EXPECT_LE(MaxChannelDifference(shown, drawn), 8);
    }
}

struct UnionCase {
    const char* Name;
    std::vector<QRect> Boxes;
};

std::ostream& operator<<(std::ostream& out, const UnionCase& c) { return out << c.Name; }

class BoxUnionCases : public ::testing::TestWithParam<UnionCase> {};

// The region asked of Qt must be exactly the boxes' union: a smaller one would leave changed
// pixels unshown, a differently cut one would make the grid paint Qt's fragments instead.
TEST_P(BoxUnionCases, EqualsQtsOwnUnion)
{
    BoxUnion boxes;
    boxes.Reserve(4);
    QRegion expected;
    for (const QRect& box : GetParam().Boxes) {
        boxes.Add(box);
        expected += box;
    }
    const QRegion region = boxes.Region();
    EXPECT_EQ(region, expected);
    EXPECT_EQ(region.rectCount(), expected.rectCount());
    boxes.Clear();
    EXPECT_TRUE(boxes.Region().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxUnionCases,
    ::testing::Values(UnionCase{"none", {}}, UnionCase{"one", {QRect(5, 6, 7, 8)}},
        UnionCase{"apart_in_a_row", {QRect(0, 10, 20, 30), QRect(100, 0, 20, 30), QRect(50, 5, 10, 50)}},
        UnionCase{"overlapping", {QRect(0, 0, 50, 50), QRect(25, 25, 50, 50)}},
        UnionCase{"inside_another", {QRect(0, 0, 50, 50), QRect(10, 10, 5, 5)}},
        UnionCase{"abutting_sideways", {QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)}},
        UnionCase{"stacked_equal", {QRect(0, 0, 10, 10), QRect(0, 10, 10, 10), QRect(30, 0, 5, 20)}},
        UnionCase{"stacked_unequal", {QRect(0, 0, 10, 10), QRect(2, 10, 10, 10)}},
        UnionCase{"gap_between_bands", {QRect(0, 0, 10, 10), QRect(0, 15, 10, 10)}},
        UnionCase{
            "as_many_as_reserved", {QRect(0, 0, 5, 5), QRect(10, 0, 5, 5), QRect(20, 0, 5, 5), QRect(30, 0, 5, 5)}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Past its reserve the list folds into one box around all: more is repainted, never less.
TEST(BoxUnion, FoldingKeepsEveryBoxCovered)
{
    BoxUnion boxes;
    boxes.Reserve(2);
    const std::vector<QRect> added = {QRect(0, 0, 5, 5), QRect(40, 0, 5, 5), QRect(0, 40, 5, 5)};
    for (const QRect& box : added) boxes.Add(box);
    const QRegion region = boxes.Region();
    for (const QRect& box : added) EXPECT_TRUE(QRegion(box).subtracted(region).isEmpty());
}

}  // namespace
