/*
 * Dresses a GaugeView with its dial face, core label, needle and hub, then swaps needle and hub by
 * band and redraws the usage number as values change. Texts are drawn into the face patch the view
 * hands out, with the patch's corner as origin so that places stay in face pixels. The view's face
 * mark holds the number last shown by ShowUsageNumber, which lets a repeat be skipped.
 */
#include "desktop/qt/gauges/GaugeArtwork.h"

#include "gauge/FrameTick.h"
#include "gauge/WindowGeometry.h"
#include "desktop/qt/gauges/FaceTexts.h"
#include "desktop/qt/gauges/GaugeView.h"
#include "desktop/qt/Artwork.h"

namespace {

PictureStyle StyleOf(const ListPicture& item)
{
    return PictureStyle{item.Mode == DrawMode::Blend, item.Resampler == ResamplerKind::Linear,
                         item.MasterAlpha};
}

const ListPicture& Picture(PictureIndex index)
{
    return GaugePictures()[static_cast<std::size_t>(index)];
}

// The face mark of a face whose usage number has been covered by the plate.
constexpr long long ErasedReadout = 1000;

} // namespace

// A negative coreLabel means no label; 0 is drawn like any other position. The face is set first
// because the label is painted into its pixels.
void SetDialFace(GaugeView& view, bool withScale, int coreLabel)
{
    view.SetFace(Picture(withScale ? DialScale : DialPlain).Picture);
    if (coreLabel < 0)
        return;
    FacePatch& part = view.Bitmap(CoreLabelArea());
    DrawCoreLabel(part.Image, coreLabel, part.Area.topLeft());
}

void DrawStartingUsageNumber(GaugeView& view)
{
    const QImage& plate = Picture(ReadoutPlate).Picture;
    FacePatch& part = view.Bitmap(UsageNumberArea(plate));
    DrawUsageNumber(part.Image, 0.0L, false, plate, part.Area.topLeft());
}

void SetStartingNeedle(GaugeView& view)
{
    const ListPicture& needle = Picture(NeedleGray);
    view.SetNeedlePicture(needle.Picture, StyleOf(needle));
    // The needle turns about a point on its centre line, 16 pixels below its bottom edge: a
    // picture 10 wide and 80 high has its pivot at (5, 96).
    view.SetNeedlePivot(QPointF(needle.Picture.width() / 2.0, needle.Picture.height() + 16.0),
                        QPointF(DialWidth / 2.0, 137.0));
    view.SetAngle(60.0f);
    const ListPicture& hub = Picture(HubGray);
    view.SetHubPicture(hub.Picture, StyleOf(hub));
    // Kept to a whole pixel: half of a hub 15 wide counts as 7.
    const int left = DialWidth / 2 - hub.Picture.width() / 2;
    view.SetHubLocation(QRectF(QPointF(left, 116), QPointF(left + hub.Picture.width(), 116 + hub.Picture.height())));
}

void SetBandPictures(GaugeView& view, int band)
{
    // Any band other than 2 or 3 gets the gray pictures.
    const ListPicture& needle = Picture(band == 3 ? NeedleRed : band == 2 ? NeedleOrange : NeedleGray);
    const ListPicture& hub = Picture(band == 3 ? HubRed : band == 2 ? HubOrange : HubGray);
    view.SetNeedlePicture(needle.Picture, StyleOf(needle));
    view.SetHubPicture(hub.Picture, StyleOf(hub));
}

void ShowUsageNumber(GaugeView& view, bool erase, bool draw, Extended value)
{
    // Nothing to draw leaves the face's pixels as they are, so there is nothing to repaint.
    if (!erase && !draw)
        return;
    // The plate and a number give the same pixels each time they are drawn.
    const long long shown = draw ? RoundHalfEven(value) : ErasedReadout;
    // The rounded number is compared, not the value: 41.6 followed by 42.3 is 42 both times, and
    // the second call stops here.
    if (view.FaceMark() == shown)
        return;
    const QImage& plate = Picture(ReadoutPlate).Picture;
    view.BeginUpdate();
    FacePatch& part = view.Bitmap(UsageNumberArea(plate));
    // The plate goes on before the new number, which it would otherwise cover.
    if (erase) EraseUsageNumber(part.Image, plate, part.Area.topLeft());
    if (draw) DrawUsageNumber(part.Image, value, true, plate, part.Area.topLeft());
    view.SetFaceMark(shown);
    view.EndUpdate();
    view.Changed();
}
