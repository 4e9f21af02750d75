#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

#include "tests/reference/FaceTexts.h"
#include "tests/reference/GaugeArtwork.h"
#include "tests/widgets/TestPictures.h"

namespace {

QImage BlackFace()
{
    QImage face(230, 170, QImage::Format_RGB32);
    face.fill(Qt::black);
    return face;
}

QImage BlackPlate()
{
    QImage plate(60, 20, QImage::Format_ARGB32);
    plate.fill(qRgba(0, 0, 0, 255));
    return plate;
}

// The text row: from the top of the text box down past any digit's foot.
const QRect LeftBand(0, 110, 100, 60);
const QRect RightBand(100, 110, 130, 60);

TEST(FaceTexts, UsageNumberEndsAt215WhateverItsLength)
{
    QRect boxes[2];
    const Percentage values[2] = {100.0L, 7.0L};
    for (int k = 0; k < 2; ++k) {
        QImage face = BlackFace();
        DrawUsageNumber(face, values[k]);
        boxes[k] = InkBox(face, RightBand);
        SCOPED_TRACE(static_cast<double>(values[k]));
        ASSERT_FALSE(boxes[k].isNull());
        // The text box ends at 215; a digit's ink stops at most a couple of pixels short.
        EXPECT_LE(boxes[k].right(), 214);
        EXPECT_GE(boxes[k].right(), 211);
        // The box's top is at 120: the digits start below it and stay within the strip.
        EXPECT_GE(boxes[k].top(), 120);
        EXPECT_LE(boxes[k].top(), 128);
        EXPECT_LE(boxes[k].bottom(), 145);
    }
    EXPECT_LT(boxes[0].left() + 15, boxes[1].left());
}

TEST(FaceTexts, TextIsSmoothGrayNoBrighterThan989898)
{
    QImage face = BlackFace();
    DrawUsageNumber(face, 88.0L);
    int brightest = 0, partial = 0;
    for (int y = 110; y < 170; ++y)
        for (int x = 100; x < 230; ++x) {
            const QRgb p = face.pixel(x, y);
            EXPECT_EQ(qRed(p), qGreen(p));
            EXPECT_EQ(qGreen(p), qBlue(p));
            brightest = std::max(brightest, qRed(p));
            if (qRed(p) > 0 && qRed(p) < 0x98) ++partial;
        }
    EXPECT_EQ(brightest, 0x98);
    EXPECT_GT(partial, 10);
}

struct RoundingCase {
    Percentage Usage;
    int Shown;
};

std::ostream& operator<<(std::ostream& out, const RoundingCase& c)
{
    return out << static_cast<double>(c.Usage) << " shows " << c.Shown;
}

class UsageRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(UsageRounding, ShowsTheNearestIntegerTiesToEven)
{
    const RoundingCase c = GetParam();
    QImage shown = BlackFace(), expected = BlackFace(), neighbour = BlackFace();
    DrawUsageNumber(shown, c.Usage);
    DrawUsageNumber(expected, static_cast<Percentage>(c.Shown));
    DrawUsageNumber(neighbour, static_cast<Percentage>(c.Shown + 1));
    EXPECT_EQ(shown, expected);
    ASSERT_NE(expected, neighbour);
}

INSTANTIATE_TEST_SUITE_P(Values, UsageRounding,
    ::testing::Values(RoundingCase{49.5L, 50}, RoundingCase{50.5L, 50}, RoundingCase{0.5L, 0}, RoundingCase{1.5L, 2},
        RoundingCase{99.5L, 100}, RoundingCase{74.5L, 74}, RoundingCase{75.5L, 76}, RoundingCase{7.4999L, 7},
        RoundingCase{0.0L, 0}));

TEST(FaceTexts, CoreLabelsAreCentredInTheLeft60Pixels)
{
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        QImage face = BlackFace();
        DrawCoreLabel(face, i);
        const QRect ink = InkBox(face, QRect(0, 0, 230, 170));
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), 0);
        EXPECT_LE(ink.right(), 59);
        EXPECT_GE(ink.top(), 120);
        // Centre of the ink near the column's centre, 30; a digit's side bearings tilt it a bit.
        const double centre = (ink.left() + ink.right() + 1) / 2.0;
        EXPECT_NEAR(centre, 30.0, 3.0);
        EXPECT_EQ(InkBox(face, RightBand), QRect());
    }
}

TEST(FaceTexts, ErasingTouchesOnlyThePlateRectangle)
{
    // A face busy everywhere, so any pixel touched outside the plate would show.
    QImage face(230, 170, QImage::Format_RGB32);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 230; ++x) face.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    DrawCoreLabel(face, 42);
    DrawUsageNumber(face, 63.0L);
    const QImage before = face;

    // Alpha 0 in the plate must not matter: the plate is copied, not blended.
    QImage plate(60, 20, QImage::Format_ARGB32);
    plate.fill(qRgba(10, 20, 30, 0));
    EraseUsageNumber(face, plate);

    const QRect plateArea(161, 122, 60, 20);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 230; ++x) {
            const QRgb want = plateArea.contains(x, y) ? qRgb(10, 20, 30) : before.pixel(x, y);
            ASSERT_EQ(face.pixel(x, y), want) << x << "," << y;
        }
}

TEST(FaceTexts, RedrawWithPlateReplacesTheOldNumber)
{
    QImage face = BlackFace();
    DrawCoreLabel(face, 3);
    DrawUsageNumber(face, 100.0L);
    DrawUsageNumberOnPlate(face, 7.0L, BlackPlate());

    QImage expected = BlackFace();
    DrawCoreLabel(expected, 3);
    DrawUsageNumber(expected, 7.0L);
    EXPECT_EQ(face, expected);
}

// A gauge draws its texts into small parts of its face: every position and every usage must
// draw into its part exactly what it draws on a whole face, and nothing outside it.
TEST(FaceTexts, TextsDrawnIntoTheirPartsMatchTheWholeFace)
{
    const QImage plate = BlackPlate();
    const QRect labelArea = CoreLabelArea();
    const QRect usageArea = UsageNumberArea(plate.size());
    ASSERT_FALSE(labelArea.intersects(usageArea));
    for (int i = 0; i <= 100; ++i) {
        SCOPED_TRACE(i);
        QImage whole = BlackFace();
        QImage label = whole.copy(labelArea);
        QImage usage = whole.copy(usageArea);
        if (i < 64) {
            DrawCoreLabel(whole, i);
            DrawCoreLabel(label, i, labelArea.topLeft());
        }
        DrawUsageNumberOnPlate(whole, static_cast<Percentage>(i), plate);
        DrawUsageNumberOnPlate(usage, static_cast<Percentage>(i), plate, usageArea.topLeft());

        QImage pieced = BlackFace();
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                pieced.setPixel(labelArea.left() + x, labelArea.top() + y, label.pixel(x, y));
        for (int y = 0; y < usage.height(); ++y)
            for (int x = 0; x < usage.width(); ++x)
                pieced.setPixel(usageArea.left() + x, usageArea.top() + y, usage.pixel(x, y));
        ASSERT_EQ(pieced, whole);
    }
}

TEST(FaceTexts, StraightAlphaFaceKeepsItsOpacity)
{
    // The stored pictures are straight-alpha ARGB; drawing on them must leave them opaque.
    QImage face(230, 170, QImage::Format_ARGB32);
    face.fill(qRgba(0, 0, 0, 255));
    DrawCoreLabel(face, 12);
    DrawUsageNumberOnPlate(face, 55.0L, BlackPlate());
    for (int y = 110; y < 170; ++y)
        for (int x = 0; x < 230; ++x) ASSERT_EQ(qAlpha(face.pixel(x, y)), 255) << x << "," << y;
    EXPECT_FALSE(InkBox(face, LeftBand).isNull());
    EXPECT_FALSE(InkBox(face, RightBand).isNull());
}

}  // namespace
