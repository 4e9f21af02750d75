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
    if (picture.isNull()) return {};
    const QImage source = style.Blend ? picture.convertToFormat(QImage::Format_ARGB32) : OpaqueCopy(picture);
    // The transparent border lets bilinear sampling fade the outline to nothing instead of
    // smearing the outermost pixels or cutting them off hard when the picture is turned.
    QImage prepared(source.width() + 2 * pad, source.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter painter(&prepared);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(pad, pad, source);
    return prepared;
}

constexpr int NeedlePad = 1;

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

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
    return KeptPicture(picture, style.Blend ? pad : -1 - pad, [&] { return PrepareLayerPicture(picture, style, pad); });
}

}  // namespace

GaugeView::GaugeView(GaugeGrid* grid) : grid_(grid)
{
    faceTransform_ = QTransform::fromScale(scale_, scale_);
    hubArea_ = ToViewArea(hubLocation_);
    UpdateNeedleTransform();
}

QImage& GaugeView::Bitmap()
{
    FaceChanged();
    MarkAllDirty();
    FacePatch& whole = face_.Patch(face_.Rect());
    face_.PatchChanged(whole);
    return whole.Image;
}

FacePatch& GaugeView::Bitmap(const QRect& faceArea)
{
    FaceChanged();
    MarkDirty(ToViewArea(faceArea));
    FacePatch& patch = face_.Patch(faceArea);
    face_.PatchChanged(patch);
    return patch;
}

void GaugeView::FaceChanged() { faceMark_ = NoFaceMark; }

void GaugeView::SetFace(const QImage& picture)
{
    face_.SetDial(picture);
    faceMark_ = NoFaceMark;
    MarkAllDirty();
    Changed();
}

void GaugeView::SetNeedlePicture(const QImage& picture, PictureStyle style)
{
    const QRect before = needleArea_;
    needleSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    needleStyle_ = style;
    needle_ = picture.isNull() ? QImage() : CachedLayerPicture(picture, style, NeedlePad);
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(needleArea_);
    Changed();
}

void GaugeView::SetNeedlePivot(QPointF centreInPicture, QPointF positionOnFace)
{
    const QRect before = needleArea_;
    needleCentre_ = centreInPicture;
    needlePosition_ = positionOnFace;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(needleArea_);
    Changed();
}

void GaugeView::SetAngle(float degrees)
{
    if (degrees == angle_) return;
    const QRect before = needleArea_;
    angle_ = degrees;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(needleArea_);
    Changed();
}

void GaugeView::SetHubPicture(const QImage& picture, PictureStyle style)
{
    hubSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    hubStyle_ = style;
    hub_ = picture.isNull() ? QImage() : CachedLayerPicture(picture, style, 0);
    MarkDirty(hubArea_);
    Changed();
}

void GaugeView::SetHubLocation(const QRectF& location)
{
    MarkDirty(hubArea_);
    hubLocation_ = location;
    hubArea_ = ToViewArea(hubLocation_);
    MarkDirty(hubArea_);
    Changed();
}

void GaugeView::SetScale(double scale)
{
    if (!(scale > 0.0) || scale == scale_) return;
    scale_ = scale;
    faceTransform_ = QTransform::fromScale(scale_, scale_);
    face_.SetScale(scale_);
    hubArea_ = ToViewArea(hubLocation_);
    UpdateNeedleTransform();
    MarkAllDirty();
    Changed();
}

void GaugeView::BeginUpdate() { ++updateCount_; }

void GaugeView::EndUpdate()
{
    if (updateCount_ > 0) --updateCount_;
}

void GaugeView::Changed()
{
    if (updateCount_ > 0) return;
    if (allDirty_) {
        dirty_[0] = QRect(QPoint(0, 0), geometry_.size());
        dirtyCount_ = 1;
    }
    if (grid_ && visible_ && dirtyCount_ > 0) {
        const QRect own(QPoint(0, 0), geometry_.size());
        for (int i = 0; i < dirtyCount_; ++i) dirty_[i] = (dirty_[i] & own).translated(geometry_.topLeft());
        grid_->Invalidate(dirty_, dirtyCount_);
    }
    allDirty_ = false;
    dirtyCount_ = 0;
}

void GaugeView::SetGeometry(const QRect& area)
{
    if (area == geometry_) return;
    if (grid_ && visible_) grid_->Invalidate(geometry_);
    geometry_ = area;
    if (grid_ && visible_) grid_->Invalidate(geometry_);
}

void GaugeView::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    if (grid_) grid_->Invalidate(geometry_);
}

QRect GaugeView::NeedleArea() const { return needleArea_; }

QSize GaugeView::SizeHint() const
{
    const int w = face_.IsNull() ? FaceWidth : face_.Rect().width();
    const int h = face_.IsNull() ? FaceHeight : face_.Rect().height();
    return QSize(qRound(w * scale_), qRound(h * scale_));
}

void GaugeView::UpdateNeedleTransform()
{
    QTransform t = faceTransform_;
    t.translate(needlePosition_.x(), needlePosition_.y());
    t.rotate(-angle_);  // the painter turns clockwise on screen for positive angles
    t.translate(-needleCentre_.x() - NeedlePad, -needleCentre_.y() - NeedlePad);
    needleTransform_ = t;
    needleArea_ = needle_.isNull() ? QRect()
                                   : needleTransform_.mapRect(QRectF(0, 0, needle_.width(), needle_.height()))
                                         .toAlignedRect()
                                         .adjusted(-1, -1, 1, 1);
}

QRect GaugeView::ToViewArea(const QRectF& facePixels) const
{
    if (facePixels.isEmpty()) return {};
    return faceTransform_.mapRect(facePixels).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void GaugeView::MarkDirty(const QRect& viewArea)
{
    if (allDirty_ || viewArea.isEmpty()) return;
    for (int i = 0; i < dirtyCount_; ++i) {
        if (dirty_[i].contains(viewArea)) return;
        if (viewArea.contains(dirty_[i]) || WorthJoining(dirty_[i], viewArea)) {
            dirty_[i] |= viewArea;
            return;
        }
    }
    if (dirtyCount_ < MaxDirty)
        dirty_[dirtyCount_++] = viewArea;
    else
        dirty_[MaxDirty - 1] |= viewArea;
}

void GaugeView::MarkAllDirty()
{
    allDirty_ = true;
    dirtyCount_ = 0;
}

void GaugeView::Paint(QPainter& painter, const QRect& area, const PaintScratch* scratch)
{
    const QPoint at = geometry_.topLeft();
    const QRect viewArea = area.translated(-at) & QRect(QPoint(0, 0), geometry_.size());
    if (viewArea.isEmpty()) return;
    ++paintCount_;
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
    const QRect faceArea = face_.ShownRect();
    painter.resetTransform();
    painter.setOpacity(1.0);
    if (!faceArea.contains(band)) painter.fillRect(band.translated(origin), Qt::black);
    face_.Draw(painter, band, origin);
    if (!needle_.isNull() && band.intersects(needleArea_)) {
        painter.setTransform(needleTransform_ * QTransform::fromTranslate(origin.x(), origin.y()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, needleStyle_.Linear);
        painter.setOpacity(needleStyle_.Blend ? needleStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(0, 0, needle_);
    }
    if (!hub_.isNull() && band.intersects(hubArea_)) {
        painter.setTransform(faceTransform_ * QTransform::fromTranslate(origin.x(), origin.y()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, hubStyle_.Linear);
        painter.setOpacity(hubStyle_.Blend ? hubStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(hubLocation_, hub_);
    }
}
