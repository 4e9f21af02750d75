/*
 * Draws one gauge as a dial face with a turning needle and a hub on top, and repaints no more than
 * a change touched. Setters store a layer, recompute the needle's transform where it depends on
 * the change, mark the stale areas and call Changed, which hands them to Qt as update requests.
 * Between BeginUpdate and EndUpdate the marks pile up instead; EndUpdate requests no repaint
 * itself, so the caller follows it with Changed. Positions are given in face pixels, and
 * FaceTransform_ scales them to the view.
 */
#include "gauge/ui/GaugeView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Straight alpha in, the drawing form out. An opaque picture has its alpha forced to 255,
// so that drawing it copies its colours whatever alpha it carried.
QImage PrepareLayerPicture(const QImage& picture, const TPictureStyle& style, int pad)
{
    if (picture.isNull())
        return {};
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (!style.Blend) {
        for (int y = 0; y < source.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x)
                line[x] |= 0xFF000000u;
        }
    }
    // The transparent border lets bilinear sampling fade the outline to nothing instead of
    // smearing the outermost pixels or cutting them off hard when the picture is turned.
    QImage prepared(source.width() + 2 * pad, source.height() + 2 * pad,
                    QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter painter(&prepared);
    // Source mode copies the pixels, alpha included, instead of blending them with the transparent
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(pad, pad, source);
    return prepared;
}

constexpr int NeedlePad = 1;

} // namespace

TGaugeView::TGaugeView(QWidget* parent) : QWidget(parent)
{
    // Qt then skips clearing the background, so paintEvent must cover every pixel of the area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    FaceTransform_ = QTransform::fromScale(Scale_, Scale_);
    UpdateNeedleTransform();
}

// The caller may draw on the face through the reference, so the whole view is marked in advance;
// nothing is requested from Qt until Changed is called.
QImage& TGaugeView::Bitmap()
{
    MarkAllDirty();
    return Face_;
}

void TGaugeView::SetFace(const QImage& picture)
{
    // The face is opaque, and an opaque picture is the cheapest to put under the needle.
    Face_ = picture.convertToFormat(QImage::Format_RGB32);
    MarkAllDirty();
    Changed();
}

void TGaugeView::SetNeedlePicture(const QImage& picture, TPictureStyle style)
{
    // Taken before UpdateNeedleTransform overwrites NeedleArea_: the place the needle leaves must
    // be repainted as well as the one it enters, or its old image would stay on the face.
    const QRect before = NeedleArea_;
    NeedleSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    NeedleStyle_ = style;
    Needle_ = PrepareLayerPicture(picture, style, NeedlePad);
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void TGaugeView::SetNeedlePivot(QPointF centreInPicture, QPointF positionOnFace)
{
    const QRect before = NeedleArea_;
    NeedleCentre_ = centreInPicture;
    NeedlePosition_ = positionOnFace;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void TGaugeView::SetAngle(float degrees)
{
    // An unchanged angle costs no repaint, so a resting needle is free.
    if (degrees == Angle_)
        return;
    const QRect before = NeedleArea_;
    Angle_ = degrees;
    UpdateNeedleTransform();
    MarkDirty(before);
    MarkDirty(NeedleArea_);
    Changed();
}

void TGaugeView::SetHubPicture(const QImage& picture, TPictureStyle style)
{
    HubSource_ = picture.convertToFormat(QImage::Format_ARGB32);
    HubStyle_ = style;
    Hub_ = PrepareLayerPicture(picture, style, 0);
    MarkDirty(ToViewArea(HubLocation_));
    Changed();
}

void TGaugeView::SetHubLocation(const QRectF& location)
{
    MarkDirty(ToViewArea(HubLocation_));
    HubLocation_ = location;
    MarkDirty(ToViewArea(HubLocation_));
    Changed();
}

void TGaugeView::SetScale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0) || scale == Scale_)
        return;
    Scale_ = scale;
    FaceTransform_ = QTransform::fromScale(Scale_, Scale_);
    UpdateNeedleTransform();
    // sizeHint depends on the scale, so a surrounding layout has to be told to ask again.
    updateGeometry();
    MarkAllDirty();
    Changed();
}

void TGaugeView::BeginUpdate()
{
    ++UpdateCount_;
}

void TGaugeView::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count never goes negative; nested
    // pairs hold repaints back until the outermost one ends.
    if (UpdateCount_ > 0)
        --UpdateCount_;
}

void TGaugeView::Changed()
{
    // The marks are kept, so the first Changed after the last EndUpdate covers everything gathered
    // meanwhile.
    if (UpdateCount_ > 0)
        return;
    if (AllDirty_)
        update();
    else
        for (int i = 0; i < DirtyCount_; ++i)
            update(Dirty_[i]);
    AllDirty_ = false;
    DirtyCount_ = 0;
}

QRect TGaugeView::NeedleArea() const
{
    return NeedleArea_;
}

QSize TGaugeView::sizeHint() const
{
    const int w = Face_.isNull() ? FaceWidth : Face_.width();
    const int h = Face_.isNull() ? FaceHeight : Face_.height();
    return QSize(qRound(w * Scale_), qRound(h * Scale_));
}

// QTransform applies the latest step to a point first: the pivot goes to the origin, then come the
// turn, the move to the place on the face and the scale. With the pivot at (10, 50) in the
// picture, padded pixel (11, 51) goes to (0, 0), stays there at any angle, and lands at (120, 120)
// for position (60, 60) at scale 2.
void TGaugeView::UpdateNeedleTransform()
{
    QTransform t = FaceTransform_;
    t.translate(NeedlePosition_.x(), NeedlePosition_.y());
    t.rotate(-Angle_);  // the painter turns clockwise on screen for positive angles
    t.translate(-NeedleCentre_.x() - NeedlePad, -NeedleCentre_.y() - NeedlePad);
    NeedleTransform_ = t;
    // The bounding box of the turned picture, widened by a pixel each side for smoothed edges.
    NeedleArea_ = Needle_.isNull()
        ? QRect()
        : NeedleTransform_.mapRect(QRectF(0, 0, Needle_.width(), Needle_.height()))
              .toAlignedRect()
              .adjusted(-1, -1, 1, 1);
}

QRect TGaugeView::ToViewArea(const QRectF& facePixels) const
{
    if (facePixels.isEmpty())
        return {};
    return FaceTransform_.mapRect(facePixels).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Keeps at most two areas, enough for a needle's old and new place. An area inside a kept one is
// dropped, one that encloses a kept one replaces it, and a further one is merged into the second,
// which may repaint too much but never too little.
void TGaugeView::MarkDirty(const QRect& viewArea)
{
    if (AllDirty_ || viewArea.isEmpty())
        return;
    for (int i = 0; i < DirtyCount_; ++i) {
        if (Dirty_[i].contains(viewArea))
            return;
        if (viewArea.contains(Dirty_[i])) {
            Dirty_[i] = viewArea;
            return;
        }
    }
    if (DirtyCount_ < 2)
        Dirty_[DirtyCount_++] = viewArea;
    else
        Dirty_[1] |= viewArea;
}

void TGaugeView::MarkAllDirty()
{
    AllDirty_ = true;
    DirtyCount_ = 0;
}

void TGaugeView::paintEvent(QPaintEvent*)
{
    // The painter is clipped to the area asked for, so a needle move touches only the pixels
    // the needle left and entered.
    QPainter painter(this);
    const QRect faceArea = Face_.isNull() ? QRect() : FaceTransform_.mapRect(Face_.rect());
    // Where the face is missing or smaller than the view, black fills the rest.
    if (!faceArea.contains(rect()))
        painter.fillRect(rect(), Qt::black);

    painter.setTransform(FaceTransform_);
    if (!Face_.isNull()) {
        // At scale 1 pixels map one to one, so smoothing would add cost and no quality.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, Scale_ != 1.0);
        painter.drawImage(0, 0, Face_);
    }
    if (!Needle_.isNull()) {
        painter.setTransform(NeedleTransform_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, NeedleStyle_.Linear);
        // MasterAlpha 255 gives full opacity and 51 gives 0.2; an unblended layer ignores it.
        painter.setOpacity(NeedleStyle_.Blend ? NeedleStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(0, 0, Needle_);
    }
    if (!Hub_.isNull()) {
        // The painter still carries the needle's turn and opacity, so both are set anew for the
        // hub.
        painter.setTransform(FaceTransform_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, HubStyle_.Linear);
        painter.setOpacity(HubStyle_.Blend ? HubStyle_.MasterAlpha / 255.0 : 1.0);
        painter.drawImage(HubLocation_, Hub_);
    }
}

void TGaugeView::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event);
    // Accepting keeps the event from going on to the parent widget after the signal's receivers
    // have had it.
    event->accept();
}

void TGaugeView::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event);
    event->accept();
}

void TGaugeView::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event);
    event->accept();
}
