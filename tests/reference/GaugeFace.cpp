#include "tests/reference/GaugeFace.h"

#include <QPainter>

#include "tests/reference/KeptPictures.h"

namespace {

// Drawn the way a view draws any picture at its scale, so that a resampled face does not differ
// from the face a view would have drawn itself.
void DrawScaled(QImage& target, const QImage& picture, QPoint at, const QTransform& toTarget)
{
    QPainter painter(&target);
    painter.fillRect(target.rect(), Qt::black);
    painter.setTransform(toTarget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(at, picture);
}

// A dial picture in the form it is copied fastest (opaque 32-bit), and the same at a view's
// scale, made once for all faces.
const QImage& CachedDial(const QImage& source, double scale)
{
    return KeptPicture(source, scale, [&] {
        if (scale == 1.0) return source.convertToFormat(QImage::Format_RGB32);
        const QTransform transform = QTransform::fromScale(scale, scale);
        QImage picture(transform.mapRect(source.rect()).size(), QImage::Format_RGB32);
        DrawScaled(picture, source, QPoint(0, 0), transform);
        return picture;
    });
}

}  // namespace

void GaugeFace::SetDial(const QImage& picture)
{
    dial_ = picture.isNull() ? QImage() : CachedDial(picture, 1.0);
    scaledDial_ = QImage();
    patches_.clear();
    shown_.clear();
}

QImage GaugeFace::Composed() const
{
    if (patches_.empty()) return dial_;
    QImage face = dial_.copy();
    QPainter painter(&face);
    for (const FacePatch& patch : patches_) painter.drawImage(patch.Area.topLeft(), patch.Image);
    return face;
}

FacePatch& GaugeFace::Patch(const QRect& wanted)
{
    QRect area = wanted & dial_.rect();
    for (FacePatch& patch : patches_)
        if (patch.Area.contains(area)) return patch;
    // The new part takes in every part it touches, so that parts never overlap and the order
    // they are put down in does not matter.
    bool grown = true;
    while (grown) {
        grown = false;
        for (const FacePatch& patch : patches_)
            if (patch.Area.intersects(area) && !area.contains(patch.Area)) {
                area |= patch.Area;
                grown = true;
            }
    }
    FacePatch joined{area, dial_.copy(area)};
    {
        QPainter painter(&joined.Image);
        for (const FacePatch& patch : patches_)
            if (area.contains(patch.Area)) painter.drawImage(patch.Area.topLeft() - area.topLeft(), patch.Image);
    }
    for (std::size_t i = patches_.size(); i-- > 0;)
        if (area.contains(patches_[i].Area)) {
            patches_.erase(patches_.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < shown_.size()) shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    patches_.push_back(std::move(joined));
    shown_.resize(patches_.size());
    shown_.back() = ShownPatch{};
    PatchChanged(patches_.back());
    return patches_.back();
}

void GaugeFace::PatchChanged(const FacePatch& patch)
{
    // A resampled part shows a pixel or two of the face around it, so a part close by is made
    // again as well.
    const QRect near = patch.Area.adjusted(-4, -4, 4, 4);
    for (std::size_t i = 0; i < patches_.size(); ++i)
        if (patches_[i].Area.intersects(near)) shown_[i].Stale = true;
}

QRect GaugeFace::ShownRect() { return ShownDial().rect(); }

void GaugeFace::SetScale(double scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    transform_ = QTransform::fromScale(scale, scale);
    scaledDial_ = QImage();
    for (ShownPatch& shown : shown_) shown = ShownPatch{};
}

const QImage& GaugeFace::ShownDial()
{
    if (scale_ == 1.0 || dial_.isNull()) return dial_;
    if (scaledDial_.isNull()) scaledDial_ = CachedDial(dial_, scale_);
    return scaledDial_;
}

void GaugeFace::MakeShown(std::size_t index)
{
    ShownPatch& shown = shown_[index];
    const FacePatch& patch = patches_[index];
    const QRect dial = ShownDial().rect();
    shown.Area = transform_.mapRect(QRectF(patch.Area)).toAlignedRect().adjusted(-1, -1, 1, 1) & dial;
    // Smooth resampling reads a pixel or two around each spot, so the face around the part is
    // put together with it first: the shown part then matches the whole face resampled.
    const QRect source =
        transform_.inverted().mapRect(QRectF(shown.Area)).toAlignedRect().adjusted(-3, -3, 3, 3) & dial_.rect();
    QImage around = dial_.copy(source);
    {
        QPainter painter(&around);
        for (const FacePatch& other : patches_)
            if (other.Area.intersects(source)) painter.drawImage(other.Area.topLeft() - source.topLeft(), other.Image);
    }
    if (shown.Image.size() != shown.Area.size()) shown.Image = QImage(shown.Area.size(), QImage::Format_RGB32);
    DrawScaled(shown.Image, around, source.topLeft(),
        transform_ * QTransform::fromTranslate(-shown.Area.left(), -shown.Area.top()));
    shown.Stale = false;
}

void GaugeFace::Draw(QPainter& painter, const QRect& viewPart, QPoint origin)
{
    const QImage& dial = ShownDial();
    const QRect part = viewPart & dial.rect();
    if (part.isEmpty()) return;
    painter.drawImage(part.topLeft() + origin, dial, part);
    for (std::size_t i = 0; i < patches_.size(); ++i) {
        const QImage* image = &patches_[i].Image;
        QRect area = patches_[i].Area;
        if (scale_ != 1.0) {
            if (shown_[i].Stale) MakeShown(i);
            image = &shown_[i].Image;
            area = shown_[i].Area;
        }
        const QRect covered = part & area;
        if (!covered.isEmpty())
            painter.drawImage(covered.topLeft() + origin, *image, covered.translated(-area.topLeft()));
    }
}
