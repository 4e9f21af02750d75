// Enlarged views of every picture and of whole gauges composed the way the gauge views draw
// them, for judging the artwork by eye.
#include "resources/artgen/Preview.h"

#include "resources/artgen/Paint.h"

#include <QDir>
#include <QPainter>

#include <cmath>

namespace artgen {
namespace {

// Draws each picture through the Paint.h routines, enlarges it and saves it as PNG. Pictures with
// transparency are first laid over a checkerboard, while gauges are put together from a face, a
// needle and a hub. One save helper gathers the result of all the writes, so the caller learns
// whether any failed.
constexpr int Enlarge = 3;

QImage Enlarged(const QImage& picture)
{
    // Fast transformation takes the nearest pixel, so each one becomes a plain 3 x 3 block and no
    // smoothing hides the edges.
    return picture.scaled(
        picture.width() * Enlarge, picture.height() * Enlarge, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Transparent pictures are shown over a checkerboard so that the halo and the edges show.
QImage OverCheckerboard(const QImage& picture)
{
    QImage board(picture.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) board.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFF5A5A5A : 0xFF3A3A3A);
    QPainter p(&board);
    p.drawImage(0, 0, picture);
    return board;
}

QImage ComposeGauge(const QImage& face, double usage)
{
    // The colour follows the rounded usage: 49.4 stays gray, while 49.5 rounds to 50 and turns
    // orange.
    const int band = static_cast<int>(std::nearbyint(usage));
    QImage needle, hub;
    if (band < 50) {
        needle = DrawNeedle(NeedleGrayTip, NeedleGrayBase);
        hub = DrawHub(HubGrayColour);
    } else if (band < 75) {
        needle = DrawNeedle(NeedleOrangeTip, NeedleOrangeBase);
        hub = DrawHub(HubOrangeColour);
    } else {
        needle = DrawNeedle(NeedleRedTip, NeedleRedBase);
        hub = DrawHub(HubRedColour);
    }
    const DialGeometry g = DialGeometryAt(1.0);
    // Painting goes to a converted copy, so the caller can use the same face for several usages.
    QImage canvas = face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The needle is drawn with its pivot at the origin, then turned, then moved to the dial's
    // pivot; Qt applies the last call first. From 0 to 100 % it turns 120 degrees clockwise.
    p.translate(g.NeedlePivot.X, g.NeedlePivot.Y);
    // Positive angles turn counter-clockwise on screen; Qt's rotation runs clockwise.
    p.rotate(-(NeedleRestDegrees - 1.2 * usage));
    p.drawImage(QPointF(-g.NeedlePivotInPicture.X, -g.NeedlePivotInPicture.Y), needle);
    // The hub is placed in plain dial coordinates, and after the needle so that it lies on top.
    p.resetTransform();
    p.drawImage(g.Hub.Left, g.Hub.Top, hub);
    p.end();
    return canvas;
}

}  // namespace

bool WritePreview(const QString& folder)
{
    if (!QDir().mkpath(folder)) return false;
    const QDir dir(folder);
    bool ok = true;
    auto save = [&](const QImage& image, const QString& name) {
        // The save stands before "&& ok", so an earlier failure does not skip the later pictures.
        ok = Enlarged(image).save(dir.filePath(name), "PNG") && ok;
    };

    const QImage plain = DrawDialFace(false);
    const QImage scale = DrawDialFace(true);
    save(plain, "dial_plain.png");
    save(scale, "dial_scale.png");
    save(OverCheckerboard(DrawNeedle(NeedleGrayTip, NeedleGrayBase)), "needle_gray.png");
    save(OverCheckerboard(DrawNeedle(NeedleOrangeTip, NeedleOrangeBase)), "needle_orange.png");
    save(OverCheckerboard(DrawNeedle(NeedleRedTip, NeedleRedBase)), "needle_red.png");
    save(OverCheckerboard(DrawHub(HubGrayColour)), "hub_gray.png");
    save(OverCheckerboard(DrawHub(HubOrangeColour)), "hub_orange.png");
    save(OverCheckerboard(DrawHub(HubRedColour)), "hub_red.png");
    save(DrawRowGradient(BandWidth, BandHeight, BandDark, BandLight), "title.png");
    save(DrawRowGradient(BandWidth, BandHeight, BandLight, BandDark), "about_band.png");
    save(DrawEmblem(), "about_emblem.png");

    // 50 and 75 are the first values of the orange and red bands. Names are padded to three
    // digits, as in gauge_scale_025.png, so they sort by usage.
    for (int usage : {0, 25, 50, 75, 100}) {
        save(ComposeGauge(scale, usage), QString("gauge_scale_%1.png").arg(usage, 3, 10, QChar('0')));
        save(ComposeGauge(plain, usage), QString("gauge_plain_%1.png").arg(usage, 3, 10, QChar('0')));
    }
    return ok;
}

}  // namespace artgen
