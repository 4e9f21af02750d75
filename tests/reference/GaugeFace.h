#pragma once
// What a gauge shows under its needle: a dial picture that every gauge of a window shares, and
// the few small parts of it that carry this gauge's own texts (its core number, its usage).
//
// Sixty-four private copies of a 230 x 170 dial would cost 10 MB and spread each frame's face
// copies over as many pictures; a shared dial keeps one picture hot in the cache and the texts
// cost a few kilobytes a gauge.
#include <QImage>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

// A private part of the face: Image holds the face pixels of Area, Area.topLeft() being the
// image's pixel (0, 0).
struct FacePatch {
    QRect Area;
    QImage Image;
};

class GaugeFace {
public:
    // The dial, opaque. Every face set from the same picture shares one converted copy; the
    // face's own parts are dropped.
    void SetDial(const QImage& picture);
    bool IsNull() const { return dial_.isNull(); }
    QRect Rect() const { return dial_.rect(); }

    // The face as it looks: the dial with this face's own parts on it.
    QImage Composed() const;

    // A private part covering area (face pixels), made from what the face shows there. Asking
    // again for an area inside a part hands back that part; an area that overlaps parts joins
    // them into one.
    FacePatch& Patch(const QRect& area);
    // That a part's pixels have been drawn on, so that what the view shows of it is made again.
    void PatchChanged(const FacePatch& patch);

    // 1.0 shows face pixels as they are; other scales show the face resampled smoothly.
    void SetScale(double scale);

    // The face as a view shows it, in view pixels.
    QRect ShownRect();

    // Puts the part viewPart (view pixels, inside the shown face) at origin + viewPart's corner,
    // copied, not blended. The painter's transform must be the identity.
    void Draw(QPainter& painter, const QRect& viewPart, QPoint origin);

private:
    struct ShownPatch {
        QRect Area;    // view pixels
        QImage Image;  // at the view's scale
        bool Stale = true;
    };

    const QImage& ShownDial();
    void MakeShown(std::size_t index);

    QImage dial_;
    QImage scaledDial_;
    std::vector<FacePatch> patches_;
    std::vector<ShownPatch> shown_;
    double scale_ = 1.0;
    QTransform transform_;
};
