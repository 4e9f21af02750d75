#include "tests/reference/GaugeView.h"

#include <QPainter>

#include "tests/reference/GaugeGrid.h"
#include "tests/reference/KeptPictures.h"

#include <algorithm>
#include <cstring>

namespace {

// Straight alpha in, the drawing form out. An opaque picture has its alpha forced to 255,
// so that drawing it copies its colours whatever alpha it carried.
QImage PrepareLayerPicture(const QImage& picture, const PictureStyle& style, int pad)
{
    if (picture.isNull())
        return {};
    const QImage source = style.Blend ? picture.convertToFormat(QImage::Format_ARGB32) : OpaqueCopy(picture);
    // The transparent border lets bilinear sampling fade the outline to nothing instead of
    // smearing the outermost pixels or cutting them off hard when the picture is turned.
    QImage prepared(source.width() + 2 * pad, source.height() + 2 * pad,
                    QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter painter(&prepared);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(pad, pad, source);
    return prepared;
}

constexpr int NeedlePad = 1;

long long Area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// A needle that moved a little leaves two boxes that nearly coincide: one rectangle around both
// then costs a few more pixels but half the bookkeeping, and keeps the paint's clip a plain
// rectangle. Boxes far apart stay apart, so the face between them is not repainted.
bool WorthJoining(const QRect& a, const QRect& b)
{
    const long long covered = Area(a) + Area(b) - Area(a & b);
    return Area(a | b) - covered <= covered / 16;
}

// The needle and hub pictures come from a short list and are set again at every band change:
// preparing each once keeps a band change from converting pictures for every gauge.
const QImage& CachedLayerPicture(const QImage& picture, const PictureStyle& style, int pad)
{
    return KeptPicture(picture, style.Blend ? pad : -1 - pad,
                       [&] { return PrepareLayerPicture(picture, style, pad); });
}

} // namespace

GaugeView::GaugeView(GaugeGrid* grid) : Grid_(grid)
{
    FaceTransform_ = QTransform::fromScale(Scale_, Scale_);
    HubArea_ = ToViewArea(HubLocation_);
    UpdateNeedleTransform();
}

QImage& GaugeView::Bitmap()
{
    FaceChanged();
    MarkAllDirty();
    FacePatch& whole = Face_.Patch(Face_.Rect());
    Face_.PatchChanged(whole);
    return whole.Image;
}

FacePatch& GaugeView::Bitmap(const QRect& faceArea)
{
    FaceChanged();
    MarkDirty(ToViewArea(faceArea));
    FacePatch& patch = Face_.Patch(faceArea);
    Face_.PatchChanged(patch);
    return patch;
}

void GaugeView::FaceChanged()
{
    FaceMark_ = NoFaceMark;
}

void GaugeView::SetFace(const QImage& picture)
{
    Face_.SetDial(picture);
    FaceMark_ = NoFaceMark;
    MarkAllDirty();
    Changed();
}

void GaugeView::SetNeedlePicture(const QImage& picture, PictureStyle style)
{
    const QRect before = NeedleArea_;
    NeedleSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    NeedleStyle_ = style;
    Needle_ = picture.isNull() ? QImage() : CachedLayerPicture(picture, style, NeedlePad);
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void GaugeView::SetNeedlePivot(QPointF centreInPicture, QPointF positionOnFace)
{
    const QRect before = NeedleArea_;
    NeedleCentre_ = centreInPicture;
    NeedlePosition_ = positionOnFace;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void GaugeView::SetAngle(float degrees)
{
    if (degrees == Angle_)
        return;
    const QRect before = NeedleArea_;
    Angle_ = degrees;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void GaugeView::SetHubPicture(const QImage& picture, PictureStyle style)
{
    HubSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    HubStyle_ = style;
    Hub_ = picture.isNull() ? QImage() : CachedLayerPicture(picture, style, 0);
    MarkDirty(HubArea_);
    Changed();
}

void GaugeView::SetHubLocation(const QRectF& location)
{
    MarkDirty(HubArea_);
    HubLocation_ = location;
    HubArea_ = ToViewArea(HubLocation_);
    MarkDirty(HubArea_);
    Changed();
}

void GaugeView::SetScale(double scale)
{
    if (!(scale > 0.0) || scale == Scale_)
        return;
    Scale_ = scale;
    FaceTransform_ = QTransform::fromScale(Scale_, Scale_);
    Face_.SetScale(Scale_);
    HubArea_ = ToViewArea(HubLocation_);
    UpdateNeedleTransform();
    MarkAllDirty();
    Changed();
}

void GaugeView::BeginUpdate()
{
    ++UpdateCount_;
}

void GaugeView::EndUpdate()
{
    if (UpdateCount_ > 0)
        --UpdateCount_;
}

void GaugeView::Changed()
{
    if (UpdateCount_ > 0)
        return;
    if (AllDirty_) {
        Dirty_[0] = QRect(QPoint(0, 0), Geometry_.size());
        DirtyCount_ = 1;
    }
    if (Grid_ && Visible_ && DirtyCount_ > 0) {
        const QRect own(QPoint(0, 0), Geometry_.size());
        for (int i = 0; i < DirtyCount_; ++i)
            Dirty_[i] = (Dirty_[i] & own).translated(Geometry_.topLeft());
        Grid_->Invalidate(Dirty_, DirtyCount_);
    }
    AllDirty_ = false;
    DirtyCount_ = 0;
}

void GaugeView::SetGeometry(const QRect& area)
{
    if (area == Geometry_)
        return;
    if (Grid_ && Visible_)
        Grid_->Invalidate(Geometry_);
    Geometry_ = area;
    if (Grid_ && Visible_)
        Grid_->Invalidate(Geometry_);
}

void GaugeView::SetVisible(bool visible)
{
    if (visible == Visible_)
        return;
    Visible_ = visible;
    if (Grid_)
        Grid_->Invalidate(Geometry_);
}

QRect GaugeView::NeedleArea() const
{
    return NeedleArea_;
}

QSize GaugeView::SizeHint() const
{
    const int w = Face_.IsNull() ? FaceWidth : Face_.Rect().width();
    const int h = Face_.IsNull() ? FaceHeight : Face_.Rect().height();
    return QSize(qRound(w * Scale_), qRound(h * Scale_));
}

void GaugeView::UpdateNeedleTransform()
{
    QTransform t = FaceTransform_;
    t.translate(NeedlePosition_.x(), NeedlePosition_.y());
    t.rotate(-Angle_);  // the painter turns clockwise on screen for positive angles
    t.translate(-NeedleCentre_.x() - NeedlePad, -NeedleCentre_.y() - NeedlePad);
    NeedleTransform_ = t;
    NeedleArea_ = Needle_.isNull()
        ? QRect()
        : NeedleTransform_.mapRect(QRectF(0, 0, Needle_.width(), Needle_.height()))
              .toAlignedRect()
              .adjusted(-1, -1, 1, 1);
}

QRect GaugeView::ToViewArea(const QRectF& facePixels) const
{
    if (facePixels.isEmpty())
        return {};
    return FaceTransform_.mapRect(facePixels).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void GaugeView::MarkDirty(const QRect& viewArea)
{
    if (AllDirty_ || viewArea.isEmpty())
        return;
    for (int i = 0; i < DirtyCount_; ++i) {
        if (Dirty_[i].contains(viewArea))
            return;
        if (viewArea.contains(Dirty_[i]) || WorthJoining(Dirty_[i], viewArea)) {
            Dirty_[i] |= viewArea;
            return;
        }
    }
    if (DirtyCount_ < MaxDirty)
        Dirty_[DirtyCount_++] = viewArea;
    else
        Dirty_[MaxDirty - 1] |= viewArea;
}

void GaugeView::MarkAllDirty()
{
    AllDirty_ = true;
    DirtyCount_ = 0;
}

void GaugeView::Paint(QPainter& painter, const QRect& area, const PaintScratch* scratch)
{
    const QPoint at = Geometry_.topLeft();
    const QRect viewArea = area.translated(-at) & QRect(QPoint(0, 0), Geometry_.size());
    if (viewArea.isEmpty())
        return;
    ++PaintCount_;
    const bool together = scratch && scratch->Band->width() >= viewArea.width();
    for (int top = viewArea.top(); top <= viewArea.bottom(); top += BandRows) {
        const QRect band(viewArea.left(), top, viewArea.width(), std::min(BandRows, viewArea.bottom() + 1 - top));
        if (!together) {
            // Each band is clipped to a plain rectangle inside the area asked for.
            painter.resetTransform();
            painter.setClipRect(band.translated(at));
            DrawLayers(painter, band, at);
            continue;
        }
        DrawLayers(*scratch->BandPainter, band, -band.topLeft());
        // Row addresses worked out here: asking the pictures for each row costs a check of
        // their sharing every time.
        const QImage& composed = *scratch->Band;
        const QPoint target = band.topLeft() + at + scratch->Offset;
        const qsizetype windowStride = scratch->Window->bytesPerLine();
        uchar* to = scratch->Window->bits() + target.y() * windowStride + target.x() * qsizetype(sizeof(QRgb));
        const uchar* from = composed.constBits();
        const std::size_t bytes = static_cast<std::size_t>(band.width()) * sizeof(QRgb);
        for (int y = 0; y < band.height(); ++y, to += windowStride, from += composed.bytesPerLine())
            std::memcpy(to, from, bytes);
    }
}

void GaugeView::DrawLayers(QPainter& painter, const QRect& band, QPoint origin)
{
    // The face is copied, not blended, and only the needle and hub that cross the band are drawn.
    const QRect faceArea = Face_.ShownRect();
    painter.resetTransform();
    painter.setOpacity(1.0);
    if (!faceArea.contains(band))
        painter.fillRect(band.translated(origin), Qt::black);
    Face_.Draw(painter, band, origin);
    if (!Needle_.isNull() && band.intersects(NeedleArea_)) {
        painter.setTransform(NeedleTransform_ * QTransform::fromTranslate(origin.x(), origin.y()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, NeedleStyle_.Linear);
        painter.setOpacity(NeedleStyle_.Blend ? NeedleStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(0, 0, Needle_);
    }
    if (!Hub_.isNull() && band.intersects(HubArea_)) {
        painter.setTransform(FaceTransform_ * QTransform::fromTranslate(origin.x(), origin.y()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, HubStyle_.Linear);
        painter.setOpacity(HubStyle_.Blend ? HubStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(HubLocation_, Hub_);
    }
}
