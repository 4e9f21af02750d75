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
        if (scale == 1.0)
            return source.convertToFormat(QImage::Format_RGB32);
        const QTransform transform = QTransform::fromScale(scale, scale);
        QImage picture(transform.mapRect(source.rect()).size(), QImage::Format_RGB32);
        DrawScaled(picture, source, QPoint(0, 0), transform);
        return picture;
    });
}

} // namespace

void GaugeFace::SetDial(const QImage& picture)
{
    Dial_ = picture.isNull() ? QImage() : CachedDial(picture, 1.0);
    ScaledDial_ = QImage();
    Patches_.clear();
    Shown_.clear();
}

QImage GaugeFace::Composed() const
{
    if (Patches_.empty())
        return Dial_;
    QImage face = Dial_.copy();
    QPainter painter(&face);
    for (const FacePatch& patch : Patches_)
        painter.drawImage(patch.Area.topLeft(), patch.Image);
    return face;
}

FacePatch& GaugeFace::Patch(const QRect& wanted)
{
    QRect area = wanted & Dial_.rect();
    for (FacePatch& patch : Patches_)
        if (patch.Area.contains(area))
            return patch;
    // The new part takes in every part it touches, so that parts never overlap and the order
    // they are put down in does not matter.
    bool grown = true;
    while (grown) {
        grown = false;
        for (const FacePatch& patch : Patches_)
            if (patch.Area.intersects(area) && !area.contains(patch.Area)) {
                area |= patch.Area;
                grown = true;
            }
    }
    FacePatch joined{area, Dial_.copy(area)};
    {
        QPainter painter(&joined.Image);
        for (const FacePatch& patch : Patches_)
            if (area.contains(patch.Area))
                painter.drawImage(patch.Area.topLeft() - area.topLeft(), patch.Image);
    }
    for (std::size_t i = Patches_.size(); i-- > 0;)
        if (area.contains(Patches_[i].Area)) {
            Patches_.erase(Patches_.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < Shown_.size())
                Shown_.erase(Shown_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    Patches_.push_back(std::move(joined));
    Shown_.resize(Patches_.size());
    Shown_.back() = ShownPatch{};
    PatchChanged(Patches_.back());
    return Patches_.back();
}

void GaugeFace::PatchChanged(const FacePatch& patch)
{
    // A resampled part shows a pixel or two of the face around it, so a part close by is made
    // again as well.
    const QRect near = patch.Area.adjusted(-4, -4, 4, 4);
    for (std::size_t i = 0; i < Patches_.size(); ++i)
        if (Patches_[i].Area.intersects(near))
            Shown_[i].Stale = true;
}

QRect GaugeFace::ShownRect()
{
    return ShownDial().rect();
}

void GaugeFace::SetScale(double scale)
{
    if (scale == Scale_)
        return;
    Scale_ = scale;
    Transform_ = QTransform::fromScale(scale, scale);
    ScaledDial_ = QImage();
    for (ShownPatch& shown : Shown_)
        shown = ShownPatch{};
}

const QImage& GaugeFace::ShownDial()
{
    if (Scale_ == 1.0 || Dial_.isNull())
        return Dial_;
    if (ScaledDial_.isNull())
        ScaledDial_ = CachedDial(Dial_, Scale_);
    return ScaledDial_;
}

void GaugeFace::MakeShown(std::size_t index)
{
    ShownPatch& shown = Shown_[index];
    const FacePatch& patch = Patches_[index];
    const QRect dial = ShownDial().rect();
    shown.Area = Transform_.mapRect(QRectF(patch.Area)).toAlignedRect().adjusted(-1, -1, 1, 1) & dial;
    // Smooth resampling reads a pixel or two around each spot, so the face around the part is
    // put together with it first: the shown part then matches the whole face resampled.
    const QRect source = Transform_.inverted().mapRect(QRectF(shown.Area)).toAlignedRect()
                             .adjusted(-3, -3, 3, 3) & Dial_.rect();
    QImage around = Dial_.copy(source);
    {
        QPainter painter(&around);
        for (const FacePatch& other : Patches_)
            if (other.Area.intersects(source))
                painter.drawImage(other.Area.topLeft() - source.topLeft(), other.Image);
    }
    if (shown.Image.size() != shown.Area.size())
        shown.Image = QImage(shown.Area.size(), QImage::Format_RGB32);
    DrawScaled(shown.Image, around, source.topLeft(),
               Transform_ * QTransform::fromTranslate(-shown.Area.left(), -shown.Area.top()));
    shown.Stale = false;
}

void GaugeFace::Draw(QPainter& painter, const QRect& viewPart, QPoint origin)
{
    const QImage& dial = ShownDial();
    const QRect part = viewPart & dial.rect();
    if (part.isEmpty())
        return;
    painter.drawImage(part.topLeft() + origin, dial, part);
    for (std::size_t i = 0; i < Patches_.size(); ++i) {
        const QImage* image = &Patches_[i].Image;
        QRect area = Patches_[i].Area;
        if (Scale_ != 1.0) {
            if (Shown_[i].Stale)
                MakeShown(i);
            image = &Shown_[i].Image;
            area = Shown_[i].Area;
        }
        const QRect covered = part & area;
        if (!covered.isEmpty())
            painter.drawImage(covered.topLeft() + origin, *image, covered.translated(-area.topLeft()));
    }
}
