/*
 * Renders a GaugeView into plain images and checks chosen pixels, then hosts one in a recording
 * grid and checks which areas get painted again. The picture tests call Paint directly through
 * Render, without an event loop. The repaint tests show the grid, pump events and compare the
 * recorded regions with needle boxes. Expected places come from numbers and a transform kept here,
 * on a 230 by 170 face with the pivot at (115, 137), so the view is never its own yardstick.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTransform>
#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <vector>

#include <QPainter>

#include "tests/reference/GaugeGrid.h"
#include "tests/reference/GaugeView.h"
#include "tests/widgets/TestPictures.h"

namespace {

// Records, for every paint of the grid, the areas it drew afresh.
class RecordingGrid : public GaugeGrid {
public:
    std::vector<QRegion> Painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The entry must exist before the base class paints, because PaintArea adds to the last
        // one. A paint that draws no area still counts as a paint.
        Painted.emplace_back();
        GaugeGrid::paintEvent(event);
    }
    void PaintArea(QPainter& painter, const QRect& area) override
    {
        Painted.back() += area;
        GaugeGrid::PaintArea(painter, area);
    }
};

// Without the hub nothing covers the needle's base, which reaches into the hub's square from row
// 116 down.
void Furnish(GaugeView& view, bool withHub = true)
{
    view.SetFace(MarkedFace());
    view.SetNeedlePicture(SpikeNeedle());
    if (withHub) view.SetHubPicture(RingHub());
}

QImage Render(GaugeView& view, int width, int height)
{
    QImage shown(width, height, QImage::Format_RGB32);
    // Gray is neither bright nor dark by the tests below, so a pixel the view leaves unpainted
    // fails both checks.
    shown.fill(Qt::gray);
    view.SetGeometry(QRect(0, 0, width, height));
    QPainter painter(&shown);
    view.Paint(painter, shown.rect());
    return shown;
}

// The needle picture's bounding box on the face at an angle, worked out without the view.
QRect NeedleBox(float angle)
{
    // The steps apply to a point from the last to the first: the picture's pivot goes to the
    // origin, the picture turns, then the pivot goes to its place on the face. Qt turns clockwise
    // for positive degrees, hence the minus: positive angles lean left. At 0 the box starts at
    // (115 - 13, 137 - 119) = (102, 18) and is 26 by 103.
    QTransform t;
    t.translate(115.0, 137.0);
    t.rotate(-angle);
    t.translate(-13.0, -119.0);
    return t.mapRect(QRectF(0, 0, 26, 103)).toAlignedRect();
}

// The pixel whose area holds the point.
QPoint PixelAt(QPointF p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

bool IsBright(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }
bool IsDark(QRgb p) { return qRed(p) < 30 && qGreen(p) < 30 && qBlue(p) < 30; }

struct NeedleCase {
    double Usage;  // names the case; the angle is what the view is given
    float Angle;
    float ElsewhereAngle;  // an angle where the needle must not be
};

std::ostream& operator<<(std::ostream& out, const NeedleCase& c)
{
    return out << c.Usage << "% at " << c.Angle << " degrees";
}

class NeedlePlacement : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(NeedlePlacement, NeedleLiesWhereItsAngleSays)
{
    const NeedleCase c = GetParam();
    GaugeView view;
    Furnish(view, false);
    view.SetAngle(c.Angle);
    const QImage full = Render(view, 230, 170);
    // The needle picture spans 16 to 119 pixels from the pivot, so these distances test it near
    // its base, in the middle and near its tip.
    for (double d : {30.0, 70.0, 110.0}) {
        SCOPED_TRACE(d);
        const QPoint on = PixelAt(AlongNeedle(c.Angle, d));
        const QPoint off = PixelAt(AlongNeedle(c.ElsewhereAngle, d));
        EXPECT_TRUE(IsBright(full.pixel(on))) << on.x() << "," << on.y();
        EXPECT_TRUE(IsDark(full.pixel(off))) << off.x() << "," << off.y();
    }

    // Half size: the same pivot, halved.
    view.SetScale(0.5);
    const QImage half = Render(view, 115, 85);
    // The point is halved before it is cut to a pixel: (115, 67) becomes (57.5, 33.5), which lies
    // in pixel (57, 33).
    const QPoint on = PixelAt(AlongNeedle(c.Angle, 70.0) * 0.5);
    const QPoint off = PixelAt(AlongNeedle(c.ElsewhereAngle, 70.0) * 0.5);
    EXPECT_TRUE(IsBright(half.pixel(on)));
    EXPECT_TRUE(IsDark(half.pixel(off)));
}

// The two end cases look for darkness at the mirrored angle, so a needle turned the wrong way
// fails.
INSTANTIATE_TEST_SUITE_P(Usage, NeedlePlacement,
    ::testing::Values(NeedleCase{0.0, 60.0f, -60.0f}, NeedleCase{50.0, 0.0f, 30.0f}, NeedleCase{100.0, -60.0f, 60.0f}));

// At quarter turns the spike's pixels land exactly, so a pivot off by one pixel shows.
struct QuarterTurnCase {
    float Angle;
    QRect Spike;  // the 4-pixel-wide body on the face, tip included
};

std::ostream& operator<<(std::ostream& out, const QuarterTurnCase& c) { return out << c.Angle << " degrees"; }

class QuarterTurn : public ::testing::TestWithParam<QuarterTurnCase> {};

TEST_P(QuarterTurn, TurnsAboutThePivot)
{
    const QuarterTurnCase c = GetParam();
    GaugeView view;
    Furnish(view, false);
    view.SetAngle(c.Angle);
    const QImage img = Render(view, 230, 170);
    const QRect inside = c.Spike.intersected(img.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ASSERT_TRUE(IsBright(img.pixel(x, y))) << x << "," << y;
    // A frame one pixel wide around the spike must be dark. Together with the bright inside this
    // pins all four edges, so a shift by one pixel in any direction fails.
    const QRect ring = c.Spike.adjusted(-1, -1, 1, 1).intersected(img.rect());
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x)
            if (!c.Spike.contains(x, y)) {
                ASSERT_TRUE(IsDark(img.pixel(x, y))) << x << "," << y;
            }
}

// Upright, the body's edges are at x 113 and 117, two either side of the pivot, and 16 to 114
// above it. Turned left by 90 degrees it runs from x 115 - 114 = 1 to 115 - 16 = 99, which is
// pixels 1 to 98; turned right, from 131 to 229.
INSTANTIATE_TEST_SUITE_P(Angles, QuarterTurn,
    ::testing::Values(QuarterTurnCase{0.0f, QRect(QPoint(113, 23), QPoint(116, 120))},
        QuarterTurnCase{90.0f, QRect(QPoint(1, 135), QPoint(98, 138))},
        QuarterTurnCase{-90.0f, QRect(QPoint(131, 135), QPoint(228, 138))}));

TEST(GaugeView, StartsAtTheZeroPercentAngle)
{
    GaugeView view;
    EXPECT_FLOAT_EQ(view.Angle(), 60.0f);
    EXPECT_EQ(view.NeedleCentre(), QPointF(13.0, 119.0));
    EXPECT_EQ(view.NeedlePosition(), QPointF(115.0, 137.0));
    // The hub's square is centred on (115, 138), one pixel below the needle's pivot.
    EXPECT_EQ(view.HubLocation(), QRectF(QPointF(93, 116), QPointF(137, 160)));
}

TEST(GaugeView, HalfScaleShowsTheWholeFaceAtHalfSize)
{
    GaugeView view;
    Furnish(view);
    view.SetAngle(-24.0f);
    const QImage full = Render(view, 230, 170);
    const QImage expected = full.scaled(115, 85, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    view.SetScale(0.5);
    const QImage half = Render(view, 115, 85);
    ASSERT_EQ(half.size(), expected.size());

    // Edges of the turned needle are sampled differently; everything else must agree closely.
    int far = 0;
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 115; ++x) {
            const QRgb p = half.pixel(x, y), q = expected.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 60 || std::abs(qGreen(p) - qGreen(q)) > 60 ||
                std::abs(qBlue(p) - qBlue(q)) > 60)
                ++far;
        }
    // Fewer than 40 of the 9775 pixels may be more than 60 levels off in some channel.
    EXPECT_LT(far, 40);
    // The face's corner marks land in the corners of the half-size view.
    EXPECT_EQ(half.pixel(4, 4), qRgb(0, 0, 255));
    // A face drawn unscaled would show only its top left quarter here, and these three marks would
    // be missing.
    EXPECT_EQ(half.pixel(110, 4), qRgb(0, 255, 0));
    EXPECT_EQ(half.pixel(4, 80), qRgb(255, 255, 0));
    EXPECT_EQ(half.pixel(110, 80), qRgb(0, 255, 255));
}

TEST(GaugeView, HubIsDrawnAboveTheNeedle)
{
    // At 0 degrees the needle's base runs under the top of the ring at (115, 118).
    const QPoint underRing(115, 118);
    GaugeView bare;
    Furnish(bare, false);
    bare.SetAngle(0.0f);
    // Proves that the needle reaches this pixel; otherwise the red found below would say nothing
    // about the drawing order.
    ASSERT_TRUE(IsBright(Render(bare, 230, 170).pixel(underRing)));

    GaugeView view;
    Furnish(view);
    view.SetAngle(0.0f);
    const QImage img = Render(view, 230, 170);
    EXPECT_EQ(img.pixel(underRing), qRgb(255, 0, 0));
    EXPECT_TRUE(IsDark(img.pixel(115, 138)));  // the ring's hole shows the face
}

TEST(GaugeView, NeedleOutlineFadesAtThePictureEdge)
{
    // A needle filling its picture to the edge: the turned outline must blend into the face
    // rather than end in a hard step, and nothing beyond it may be smeared.
    QImage block(26, 103, QImage::Format_ARGB32);
    block.fill(qRgba(255, 255, 255, 255));
    GaugeView view;
    view.SetFace(MarkedFace());
    view.SetNeedlePicture(block);
    view.SetAngle(30.0f);
    const QImage img = Render(view, 230, 170);
    int partial = 0;
    for (int y = 0; y < 170; ++y)
        for (int x = 20; x < 200; ++x) {
            const int r = qRed(img.pixel(x, y));
            // White on black gives values in between only where a pixel is partly covered, so a
            // hard-edged outline would leave this count near zero.
            if (r > 20 && r < 235) ++partial;
        }
    EXPECT_GT(partial, 100);
    // 130 pixels from the pivot is past the picture's far end at 119.
    EXPECT_TRUE(IsDark(img.pixel(AlongNeedle(30.0f, 130.0).toPoint())));
}

TEST(GaugeView, OpaqueStyleIgnoresAlphaAndMasterAlphaFades)
{
    QImage ghost(26, 103, QImage::Format_ARGB32);
    ghost.fill(qRgba(200, 200, 200, 0));
    GaugeView view;
    view.SetFace(MarkedFace());
    view.SetAngle(0.0f);
    const QPoint mid = AlongNeedle(0.0f, 60.0).toPoint();

    // With the first flag set the picture's zero alpha counts and nothing shows; with it cleared,
    // below, the same pixels appear in their full grey.
    view.SetNeedlePicture(ghost, PictureStyle{true, true, 255});
    EXPECT_TRUE(IsDark(Render(view, 230, 170).pixel(mid)));
    view.SetNeedlePicture(ghost, PictureStyle{false, true, 255});
    EXPECT_EQ(Render(view, 230, 170).pixel(mid), qRgb(200, 200, 200));
    view.SetNeedlePicture(SpikeNeedle(), PictureStyle{true, true, 128});
    const int r = qRed(Render(view, 230, 170).pixel(mid));
    // White at a master alpha of 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_NEAR(r, 128, 3);
}

class GaugeRepaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        Furnish(View);
        View.SetGeometry(QRect(0, 0, 230, 170));
        View.SetVisible(true);
        Grid.resize(230, 170);
        Grid.show();
        PumpEvents();
        // Stops the test here if the grid never painted, since the tests that expect no paint
        // would then pass for the wrong reason.
        ASSERT_FALSE(Grid.Painted.empty()) << "the view was never painted";
        Grid.Painted.clear();
    }

    QRegion PaintedSince() const
    {
        QRegion all;
        for (const QRegion& r : Grid.Painted) all += r;
        return all;
    }

    RecordingGrid Grid;
    // Must stay below Grid, which has to be constructed before NewView() can be called on it.
    GaugeView& View = *Grid.NewView();
};

TEST_F(GaugeRepaint, AngleChangeRepaintsOldAndNewNeedleOnly)
{
    struct {
        // Each move starts where the last one ended, the first at a new view's 60 degrees. The
        // last is a single degree, so its two boxes nearly coincide.
        float From, To;
    } moves[] = {{60.0f, 0.0f}, {0.0f, -60.0f}, {-60.0f, -59.0f}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.To);
        ASSERT_FLOAT_EQ(View.Angle(), m.From);
        View.SetAngle(m.To);
        PumpEvents();
        const QRegion painted = PaintedSince();
        EXPECT_TRUE(QRegion(NeedleBox(m.From)).subtracted(painted).isEmpty());
        EXPECT_TRUE(QRegion(NeedleBox(m.To)).subtracted(painted).isEmpty());
        // The upper bound: paint may run three pixels past either box. Without it, repainting the
        // whole view would pass.
        const QRegion allowed =
            QRegion(NeedleBox(m.From).adjusted(-3, -3, 3, 3)) + QRegion(NeedleBox(m.To).adjusted(-3, -3, 3, 3));
        EXPECT_TRUE(painted.subtracted(allowed).isEmpty());
        Grid.Painted.clear();
    }
}

TEST_F(GaugeRepaint, HalfScaleRepaintsTheHalvedArea)
{
    View.SetScale(0.5);
    View.SetGeometry(QRect(0, 0, 115, 85));
    PumpEvents();
    // Drops the paints caused by the new scale and geometry, so that only the angle change is
    // measured.
    Grid.Painted.clear();
    View.SetAngle(0.0f);
    PumpEvents();
    const QRegion painted = PaintedSince();
    // The upright box (102, 18, 26, 103) halves to (51, 9, 13, 51.5) and grows to whole pixels, 52
    // rows high.
    const QRect after = QTransform::fromScale(0.5, 0.5).mapRect(QRectF(NeedleBox(0.0f))).toAlignedRect();
    EXPECT_TRUE(QRegion(after).subtracted(painted).isEmpty());
    EXPECT_LT(painted.boundingRect().width() * painted.boundingRect().height(), 115 * 85 / 2);
}

TEST_F(GaugeRepaint, UnchangedAngleRepaintsNothing)
{
    View.SetAngle(View.Angle());
    View.BeginUpdate();
    View.SetAngle(View.Angle());
    View.EndUpdate();
    // Changed() with nothing pending must not cause a paint either.
    View.Changed();
    PumpEvents();
    EXPECT_TRUE(Grid.Painted.empty());
}

TEST_F(GaugeRepaint, BracketCollectsChangesIntoOnePaint)
{
    View.BeginUpdate();
    View.SetAngle(30.0f);
    View.SetAngle(20.0f);
    View.SetNeedlePicture(SpikeNeedle());
    PumpEvents();
    // Events are pumped inside the bracket, so a change that asked for a repaint at once would
    // show here.
    EXPECT_TRUE(Grid.Painted.empty());
    View.EndUpdate();
    View.Changed();
    PumpEvents();
    ASSERT_EQ(Grid.Painted.size(), 1u);
    EXPECT_TRUE(QRegion(NeedleBox(60.0f)).subtracted(Grid.Painted[0]).isEmpty());
    // Only the angle last shown and the final one need covering; 30 degrees never reached the
    // screen.
    EXPECT_TRUE(QRegion(NeedleBox(20.0f)).subtracted(Grid.Painted[0]).isEmpty());
}

TEST_F(GaugeRepaint, DrawingOnTheFaceRepaintsTheWholeView)
{
    View.BeginUpdate();
    // One pixel in the bottom left corner, far from the needle, is enough to require the whole
    // view again.
    View.Bitmap().setPixel(0, 169, qRgb(255, 0, 255));
    View.EndUpdate();
    View.Changed();
    PumpEvents();
    ASSERT_FALSE(Grid.Painted.empty());
    EXPECT_TRUE(QRegion(0, 0, 230, 170).subtracted(PaintedSince()).isEmpty());
    // The grab paints the grid once more and adds to the record, so it comes after the region
    // check.
    EXPECT_EQ(Grid.grab().toImage().pixel(0, 169), qRgb(255, 0, 255));
}

TEST(GaugeView, FacePictureIsACopy)
{
    QImage face = MarkedFace();
    GaugeView view;
    view.SetFace(face);
    // Writes go both ways, first to the view's picture and then to the caller's, and neither may
    // show in the other.
    view.Bitmap().setPixel(50, 50, qRgb(9, 9, 9));
    EXPECT_EQ(face.pixel(50, 50), qRgb(0, 0, 0));
    face.setPixel(60, 60, qRgb(7, 7, 7));
    EXPECT_EQ(view.Face().pixel(60, 60), qRgb(0, 0, 0));
}

}  // namespace
