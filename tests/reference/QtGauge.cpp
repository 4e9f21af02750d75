/*
 * Builds the same gauge twice from one artwork list: as a compositor cell and as a GaugeView
 * painted into an image. GadgetArtwork converts the list for the compositor, SetUpLikeTheWindow
 * applies it to a cell, and QtGaugePicture takes the Qt route. QtSamplingLevels gives the
 * tolerance for comparing the two.
 */
#include "tests/reference/QtGauge.h"

#include <QPainter>

#include "desktop/qt/Artwork.h"
#include "tests/reference/FaceTexts.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "tests/reference/GaugeArtwork.h"
#include "tests/reference/GaugeView.h"

const CompositorArtwork& GadgetArtwork()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const CompositorArtwork artwork = [] {
        const auto& list = GaugePictures();
        CompositorArtwork made;
        made.Dial = std::make_unique<DialPicture>(PictureFromImage(list[DialScale].Picture));
        const PictureIndex needles[3] = {NeedleGray, NeedleOrange, NeedleRed};
        const PictureIndex hubs[3] = {HubGray, HubOrange, HubRed};
        for (int i = 0; i < 3; ++i) {
            const ListPicture& needle = list[needles[i]];
            const ListPicture& hub = list[hubs[i]];
            // The pivot lies on the picture's middle line, 16 pixels below its bottom edge: a 26
            // by 103 needle turns about (13, 119).
            made.Bands[i].Needle = PivotPicture(PictureFromImage(needle.Picture, needle.Mode == DrawMode::Opaque),
                PointF{needle.Picture.width() / 2.0, needle.Picture.height() + 16.0},
                LayerStyle{needle.Resampler == ResamplerKind::Linear, needle.MasterAlpha});
            made.Bands[i].Hub = PictureFromImage(hub.Picture, hub.Mode == DrawMode::Opaque);
            made.Bands[i].HubStyle = LayerStyle{hub.Resampler == ResamplerKind::Linear, hub.MasterAlpha};
        }
        return made;
    }();
    return artwork;
}

namespace {

constexpr int GaugeNumber = 7;

QPoint Corner(const PixelRect& r) { return QPoint(r.Left, r.Top); }

PixelRect FromQt(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

void SetUpLikeTheWindow(GaugeCell& gauge, double scale)
{
    const CompositorArtwork& artwork = GadgetArtwork();
    gauge.SetFace(*artwork.Dial);
    const PixelRect labelArea = FromQt(CoreLabelArea());
    // The label is drawn over the face's own pixels, and the cell is told afterwards which part
    // changed. The usage number below follows the same order.
    QImage label = ImageOver(gauge.FacePart(labelArea));
    DrawCoreLabel(label, GaugeNumber, Corner(labelArea));
    gauge.FacePartChanged(labelArea);
    const QImage& plate = GaugePictures()[ReadoutPlate].Picture;
    const PixelRect usageArea = FromQt(UsageNumberArea(plate.size()));
    QImage usage = ImageOver(gauge.FacePart(usageArea));
    DrawUsageNumber(usage, 0.0L, Corner(usageArea));
    gauge.FacePartChanged(usageArea);
    gauge.SetBand(artwork.Bands[0]);
    gauge.SetAngle(60.0f);
    gauge.SetScale(scale);
}

QImage QtGaugePicture(double scale, int band, float angle)
{
    GaugeView view;
    SetDialFace(view, true, GaugeNumber);
    DrawStartingUsageNumber(view);
    SetStartingNeedle(view);
    view.SetScale(scale);
    SetBandPictures(view, band);
    view.SetAngle(angle);
    const QSize size = view.SizeHint();
    view.SetGeometry(QRect(QPoint(0, 0), size));

    QImage window(size, QImage::Format_RGB32);
    // Magenta makes any pixel the view fails to cover stand out in a comparison.
    window.fill(Qt::magenta);
    QImage bandPicture(GaugeView::FaceWidth, GaugeView::BandRows, QImage::Format_ARGB32_Premultiplied);
    QPainter bandPainter(&bandPicture);
    // The painter needs a device, but the result is read from window, which the view reaches
    // through scratch.
    QImage unused(1, 1, QImage::Format_RGB32);
    QPainter painter(&unused);
    const PaintScratch scratch{&bandPicture, &bandPainter, &window, QPoint(0, 0)};
    view.Paint(painter, window.rect(), &scratch);
    return window;
}

int QtSamplingLevels()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    const bool qtRunsAvx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma");
#else
    const bool qtRunsAvx2 = false;
#endif
    // All three processor features are needed for the tight bound; lacking one, or on another
    // platform, 8 levels are allowed.
    return qtRunsAvx2 ? 2 : 8;
}
