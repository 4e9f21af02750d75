#include "tests/reference/GaugeArtwork.h"

#include "gauge/FrameTick.h"
#include "gauge/WindowGeometry.h"
#include "tests/reference/FaceTexts.h"
#include "tests/reference/GaugeView.h"
#include "desktop/qt/Artwork.h"
#include "gauge/Rounding.h"
#include "tests/reference/KeptPictures.h"

#include <QPainter>

namespace {

PictureStyle StyleOf(const ListPicture& item)
{
    return PictureStyle{item.Mode == DrawMode::Blend, item.Resampler == ResamplerKind::Linear, item.MasterAlpha};
}

const ListPicture& ListItem(PictureIndex index) { return GaugePictures()[static_cast<std::size_t>(index)]; }

// The face mark of a face whose usage number has been covered by the plate.
constexpr long long ErasedReadout = 1000;

}  // namespace

void SetDialFace(GaugeView& view, bool withScale, int coreLabel)
{
    view.SetFace(ListItem(withScale ? DialScale : DialPlain).Picture);
    if (coreLabel < 0) return;
    FacePatch& part = view.Bitmap(CoreLabelArea());
    DrawCoreLabel(part.Image, coreLabel, part.Area.topLeft());
}

void DrawStartingUsageNumber(GaugeView& view)
{
    const QImage& plate = ListItem(ReadoutPlate).Picture;
    FacePatch& part = view.Bitmap(UsageNumberArea(plate.size()));
    DrawUsageNumber(part.Image, 0.0L, part.Area.topLeft());
}

void SetStartingNeedle(GaugeView& view)
{
    const ListPicture& needle = ListItem(NeedleGray);
    view.SetNeedlePicture(needle.Picture, StyleOf(needle));
    view.SetNeedlePivot(
        QPointF(needle.Picture.width() / 2.0, needle.Picture.height() + 16.0), QPointF(DialWidth / 2.0, 137.0));
    view.SetAngle(60.0f);
    const ListPicture& hub = ListItem(HubGray);
    view.SetHubPicture(hub.Picture, StyleOf(hub));
    const int left = DialWidth / 2 - hub.Picture.width() / 2;
    view.SetHubLocation(QRectF(QPointF(left, 116), QPointF(left + hub.Picture.width(), 116 + hub.Picture.height())));
}

void SetBandPictures(GaugeView& view, int band)
{
    const ListPicture& needle = ListItem(band == 3 ? NeedleRed : band == 2 ? NeedleOrange : NeedleGray);
    const ListPicture& hub = ListItem(band == 3 ? HubRed : band == 2 ? HubOrange : HubGray);
    view.SetNeedlePicture(needle.Picture, StyleOf(needle));
    view.SetHubPicture(hub.Picture, StyleOf(hub));
}

void ShowUsageNumber(GaugeView& view, bool erase, bool draw, Percentage value)
{
    // Nothing to draw leaves the face's pixels as they are, so there is nothing to repaint.
    if (!erase && !draw) return;
    // The plate and a number give the same pixels each time they are drawn.
    const long long shown = draw ? RoundHalfEven(value) : ErasedReadout;
    if (view.FaceMark() == shown) return;
    const QImage& plate = ListItem(ReadoutPlate).Picture;
    view.BeginUpdate();
    FacePatch& part = view.Bitmap(UsageNumberArea(plate.size()));
    if (erase) EraseUsageNumber(part.Image, plate, part.Area.topLeft());
    if (draw) DrawUsageNumberOnPlate(part.Image, value, plate, part.Area.topLeft());
    view.SetFaceMark(shown);
    view.EndUpdate();
    view.Changed();
}

namespace {

// The plate with its alpha forced to 255, made once per plate picture rather than at every
// erase of every face.
const QImage& OpaquePlate(const QImage& plate)
{
    return KeptPicture(plate, 0.0, [&] { return OpaqueCopy(plate); });
}

}  // namespace

void EraseUsageNumber(QImage& face, const QImage& plate, QPoint origin)
{
    if (face.isNull() || plate.isNull()) return;
    QPainter painter(&face);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The plate is copied, not blended: its colours land as they are, whatever its alpha.
    painter.drawImage(
        QPoint(ReadoutPlateLeft, ReadoutPlateTop) - origin, plate.hasAlphaChannel() ? OpaquePlate(plate) : plate);
}

void DrawUsageNumberOnPlate(QImage& face, Percentage x, const QImage& plate, QPoint origin)
{
    EraseUsageNumber(face, plate, origin);
    DrawUsageNumber(face, x, origin);
}
