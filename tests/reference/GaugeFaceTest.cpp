#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "tests/reference/GaugeFace.h"
#include "tests/widgets/TestPictures.h"

namespace {

// A face busy everywhere, so that a pixel taken from the wrong place shows.
QImage BusyFace()
{
    QImage face(230, 170, QImage::Format_ARGB32);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 230; ++x) face.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x + y) & 255, 255));
    return face;
}

// Marks a part's pixels so they differ from the dial and from each other.
void Scribble(FacePatch& patch, int seed)
{
    for (int y = 0; y < patch.Image.height(); ++y)
        for (int x = 0; x < patch.Image.width(); ++x)
            if ((x + y + seed) % 3 == 0) patch.Image.setPixel(x, y, qRgb(seed * 40 & 255, 200, (x * y) & 255));
}

QImage Shown(GaugeFace& face, QSize size)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::gray);
    QPainter painter(&shown);
    face.Draw(painter, shown.rect(), QPoint(0, 0));
    return shown;
}

// The whole face resampled at once, as a view without parts of its own would show it.
QImage Resampled(const QImage& face, double scale)
{
    const QTransform t = QTransform::fromScale(scale, scale);
    QImage shown(t.mapRect(face.rect()).size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.setTransform(t);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(0, 0, face);
    return shown;
}

TEST(GaugeFace, FacesOfOnePictureShareItUntilTheyDrawOnIt)
{
    const QImage dial = BusyFace();
    GaugeFace a, b;
    a.SetDial(dial);
    b.SetDial(dial);
    EXPECT_EQ(a.Composed().constBits(), b.Composed().constBits());

    FacePatch& part = a.Patch(QRect(10, 120, 40, 25));
    part.Image.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(a.Composed().pixel(10, 120), qRgb(1, 2, 3));
    EXPECT_EQ(b.Composed().pixel(10, 120), dial.pixel(10, 120));
    EXPECT_EQ(dial.pixel(10, 120), BusyFace().pixel(10, 120));
    // Elsewhere the face is the dial's.
    EXPECT_EQ(a.Composed().pixel(100, 50), dial.pixel(100, 50));
}

TEST(GaugeFace, PartsAreFoundAgainAndJoinedWhenTheyOverlap)
{
    GaugeFace face;
    face.SetDial(BusyFace());
    FacePatch& first = face.Patch(QRect(100, 100, 30, 20));
    first.Image.setPixel(5, 5, qRgb(9, 9, 9));
    EXPECT_EQ(face.Patch(QRect(102, 104, 10, 10)).Area, QRect(100, 100, 30, 20)) << "inside a part";

    // An overlapping area takes the part in and keeps what was drawn on it.
    FacePatch& joined = face.Patch(QRect(120, 110, 30, 30));
    EXPECT_EQ(joined.Area, QRect(100, 100, 50, 40));
    EXPECT_EQ(face.Composed().pixel(105, 105), qRgb(9, 9, 9));
    // Areas reaching past the face are cut to it.
    EXPECT_EQ(face.Patch(QRect(200, 160, 100, 100)).Area, QRect(200, 160, 30, 10));
}

struct PartsCase {
    std::vector<QRect> Parts;
    double Scale;
};

std::ostream& operator<<(std::ostream& out, const PartsCase& c)
{
    out << c.Parts.size() << " part(s) at scale " << c.Scale << ":";
    for (const QRect& r : c.Parts) out << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out;
}

class GaugeFaceShown : public testing::TestWithParam<PartsCase> {};

// However the face is cut into parts, it shows exactly what the whole face would, at full and at
// half size; also after a part is drawn on again once shown.
TEST_P(GaugeFaceShown, LikeTheWholeFace)
{
    const PartsCase& c = GetParam();
    GaugeFace face;
    face.SetDial(BusyFace());
    face.SetScale(c.Scale);
    int seed = 1;
    for (const QRect& area : c.Parts) Scribble(face.Patch(area), seed++);
    const QSize size = face.ShownRect().size();
    EXPECT_EQ(Shown(face, size),
        c.Scale == 1.0 ? face.Composed().convertToFormat(QImage::Format_RGB32) : Resampled(face.Composed(), c.Scale));

    FacePatch& again = face.Patch(c.Parts.front());
    Scribble(again, 7);
    face.PatchChanged(again);
    EXPECT_EQ(Shown(face, size),
        c.Scale == 1.0 ? face.Composed().convertToFormat(QImage::Format_RGB32) : Resampled(face.Composed(), c.Scale));
}

INSTANTIATE_TEST_SUITE_P(Cuts, GaugeFaceShown,
    testing::Values(PartsCase{{QRect(0, 117, 60, 29)}, 1.0}, PartsCase{{QRect(0, 117, 60, 29)}, 0.5},
        // odd corners, the face's edges, two parts a pixel apart
        PartsCase{{QRect(157, 117, 64, 29), QRect(0, 117, 60, 29)}, 0.5},
        PartsCase{{QRect(0, 0, 11, 7), QRect(219, 163, 11, 7)}, 0.5},
        PartsCase{{QRect(51, 61, 20, 20), QRect(72, 61, 21, 19)}, 0.5}, PartsCase{{QRect(0, 0, 230, 170)}, 0.5}));

}  // namespace
