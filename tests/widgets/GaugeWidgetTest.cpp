// The gauge area as Qt shows it where the X server's shared memory is not used (here Qt's
// offscreen platform): the board's gauges drawn with Qt's artwork and fonts, painted when they
// change and only then, and the mouse events that belong to the gauges.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <ostream>

#include "compositor/PictureOps.h"
#include "desktop/qt/Artwork.h"
#include "tests/reference/FaceTexts.h"
#include "desktop/qt/gauges/GaugeWidget.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "resources/ArtworkManifest.h"
#include "tests/reference/QtGauge.h"
#include "tests/widgets/TestPictures.h"

namespace {

// Counts what Qt is asked to paint.
class CountedArea : public GaugeWidget {
public:
    using GaugeWidget::GaugeWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        GaugeWidget::paintEvent(event);
    }
};

// Gauge 7 as the main window makes it, in a cell at (cellLeft, 0).
void MakeGauge(GaugeWidget& area, int cellLeft, double scale)
{
    area.Gauges().CreateGauges(1);
    area.Board().BuildGauge(0, true, 7, true);
    const int width = scale == 1.0 ? 230 : 115;
    const int height = scale == 1.0 ? 170 : 85;
    area.Board().Place(0, PixelRect{cellLeft, 0, width, height}, scale);
    area.Gauges().Changed();
}

struct LookCase {
    double Scale;
    int Band;
    float Angle;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c)
{
    return out << "scale " << c.Scale << ", band " << c.Band << ", " << c.Angle << " degrees";
}

class AreaLook : public ::testing::TestWithParam<LookCase> {};

// What reaches the window is the gauge the Qt views drew before: artwork, texts, needle, hub.
TEST_P(AreaLook, ShowsTheGaugeTheQtViewsDrew)
{
    const LookCase c = GetParam();
    QWidget window;
    window.resize(300, 200);
    CountedArea area(&window);
    area.setGeometry(0, 0, 300, 180);
    MakeGauge(area, 0, c.Scale);
    area.Board().ShowNeedle(0, c.Angle, c.Band, true);
    area.Gauges().Changed();
    QCoreApplication::processEvents();
    const QImage expected = QtGaugePicture(c.Scale, c.Band, c.Angle);
    const QImage shown =
        area.grab(QRect(QPoint(0, 0), expected.size())).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_LE(MaxChannelDifference(shown, expected), QtSamplingLevels());
}

INSTANTIATE_TEST_SUITE_P(Gauges, AreaLook,
    ::testing::Values(LookCase{1.0, 1, 60.0f}, LookCase{1.0, 2, 12.5f}, LookCase{1.0, 3, -59.5f},
        LookCase{0.5, 2, -20.0f}, LookCase{0.5, 3, 33.0f}));

TEST(GaugeWidget, OnlyAChangeIsPainted)
{
    QWidget window;
    window.resize(300, 200);
    CountedArea area(&window);
    area.setGeometry(0, 0, 300, 180);
    window.show();
    MakeGauge(area, 10, 1.0);
    QCoreApplication::processEvents();
    const int afterStart = area.paints;
    EXPECT_GT(afterStart, 0);

    // A frame with nothing new asks Qt for nothing.
    area.Gauges().BeginFrame();
    area.Board().ShowNeedle(0, 60.0f, 1, false);
    area.Board().ShowUsageReadout(0, false, false, 0.0L);
    area.Gauges().EndFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(area.paints, afterStart);

    area.Gauges().BeginFrame();
    area.Board().ShowNeedle(0, 30.0f, 1, false);
    area.Gauges().EndFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(area.paints, afterStart + 1);
    EXPECT_FLOAT_EQ(area.Board().Gauge(0).Angle(), 30.0f);
}

struct MouseCase {
    const char* Name;
    QPointF Where;  // the only gauge lies at (20, 0) to (249, 169)
    bool OnGauge;
};

std::ostream& operator<<(std::ostream& out, const MouseCase& c) { return out << c.Name; }

class AreaMouse : public ::testing::TestWithParam<MouseCase> {};

// Presses on a gauge are the gauges' own (and taken, so the window does not see them twice);
// elsewhere they go on to the window beneath.
TEST_P(AreaMouse, EventsOnGaugesAreForwardedAndTaken)
{
    const MouseCase c = GetParam();
    QWidget window;
    window.resize(300, 200);
    GaugeWidget area(&window);
    area.setGeometry(0, 0, 300, 180);
    MakeGauge(area, 20, 1.0);
    int down = 0, move = 0, up = 0;
    QPointF where;
    QObject::connect(&area, &GaugeWidget::MouseDown, [&](QMouseEvent* e) {
        ++down;
        where = e->position();
    });
    QObject::connect(&area, &GaugeWidget::MouseMove, [&](QMouseEvent*) { ++move; });
    QObject::connect(&area, &GaugeWidget::MouseUp, [&](QMouseEvent*) { ++up; });
    const QPointF p = c.Where;
    QMouseEvent press(QEvent::MouseButtonPress, p, area.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent motion(QEvent::MouseMove, p, area.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
        QEvent::MouseButtonRelease, p, area.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&area, &press);
    QCoreApplication::sendEvent(&area, &motion);
    QCoreApplication::sendEvent(&area, &release);
    const int expected = c.OnGauge ? 1 : 0;
    EXPECT_EQ(down, expected);
    EXPECT_EQ(move, expected);
    EXPECT_EQ(up, expected);
    if (c.OnGauge) {
        EXPECT_EQ(where, p);
    }
    EXPECT_EQ(press.isAccepted(), c.OnGauge);
    EXPECT_EQ(release.isAccepted(), c.OnGauge);
}

INSTANTIATE_TEST_SUITE_P(Places, AreaMouse,
    ::testing::Values(MouseCase{"inside", QPointF(32, 44), true}, MouseCase{"last_pixel", QPointF(249, 169), true},
        MouseCase{"left_of_gauge", QPointF(19, 44), false}, MouseCase{"below_gauge", QPointF(100, 170), false}));

}  // namespace

namespace {

bool SamePicture(const Picture& a, const Picture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// With Qt's font every usage number stays on the plate, so the board copies numbers drawn once
// at start-up; each gives the very pixels the painter gives drawing it over the plate there.
TEST(GaugeWidget, UsageNumbersFromPreparedPicturesMatchThePainter)
{
    GaugeWidget area(nullptr);
    area.resize(230, 170);
    area.Gauges().CreateGauges(1);
    GaugeBoard& board = area.Board();
    ASSERT_TRUE(board.NumbersPrepared());
    board.BuildGauge(0, true, 7, false);
    const Picture dial = board.Gauge(0).Face();
    const ListPicture& plateItem = GaugePictures()[ReadoutPlate];
    const Picture plate = PictureFromImage(plateItem.Picture, plateItem.Mode == DrawMode::Opaque);
    for (int number = 100; number >= 0; --number) {
        board.ShowUsageReadout(0, false, true, static_cast<Percentage>(number));
        Picture expected = dial;
        CopyOpaque(plate, plate.Rect(), expected, ReadoutPlateLeft, ReadoutPlateTop);
        QImage image = ImageOver(expected);
        DrawUsageNumber(image, static_cast<Percentage>(number));
        ASSERT_TRUE(SamePicture(board.Gauge(0).Face(), expected)) << number;
    }
}

}  // namespace
