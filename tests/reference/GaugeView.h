#pragma once
// One gauge on screen: a dial face with a needle turned about a pivot and a hub ring drawn
// over the needle's base, the whole shown at a uniform scale. All positions are face pixels.
//
// The main window keeps up to 64 of these turning at 20 frames per second, so a frame must
// cost next to nothing: pictures are converted once when they are set, a needle move repaints
// only the area the needle left and entered, and an unchanged angle repaints nothing.
//
// A view is not a widget of its own: one GaugeGrid paints all views of a window, so that a
// frame costs one repaint of the window's changed parts instead of one per gauge.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include "tests/reference/GaugeFace.h"
#include "resources/ArtworkManifest.h"

class QPainter;
class GaugeGrid;

// Where a band of a view may be put together before it reaches the window: a small picture
// with a painter open on it, and the window's own pixels to copy the band into. A painter on a
// picture a band high needs no clipping (its edges clip for free), where a clip on the
// window's painter costs more than the drawing it limits.
struct PaintScratch {
    QImage* Band = nullptr;  // a band high, 32-bit premultiplied; wider views go without
    QPainter* BandPainter = nullptr;
    QImage* Window = nullptr;  // the window's pixels, 32-bit, opaque
    QPoint Offset;             // where the grid's pixel (0, 0) lies on Window
};

// How a picture is put onto what lies under it, carried along whenever a picture is copied in.
struct PictureStyle {
    bool Blend = true;                // false: copied over, its alpha ignored
    bool Linear = true;               // bilinear sampling when scaled or turned; false: nearest
    unsigned char MasterAlpha = 255;  // fades the whole picture; 255 leaves it as it is
};

class GaugeView {
public:
    static constexpr int FaceWidth = DialWidth;
    static constexpr int FaceHeight = DialHeight;

    // Made by GaugeGrid::NewView for a grid on screen; a view made alone paints only when asked.
    explicit GaugeView(GaugeGrid* grid = nullptr);
    GaugeView(const GaugeView&) = delete;
    GaugeView& operator=(const GaugeView&) = delete;

    // The whole face as a picture of the view's own, to draw on. Asking for it counts as a change
    // of the whole face: the next Changed() repaints the whole view.
    QImage& Bitmap();
    // A part of the face of the view's own covering faceArea, to draw texts on; the drawing must
    // stay inside faceArea, and only that area repaints.
    FacePatch& Bitmap(const QRect& faceArea);
    // The face as it looks now: the dial with what has been drawn on it.
    QImage Face() const { return face_.Composed(); }
    // Views given the same picture share it; what is drawn on a face stays that view's own.
    void SetFace(const QImage& picture);

    // A note the caller keeps of what it last drew on the face, so that it can leave out a
    // drawing that would change no pixel. Any new face and any handing out of the face for
    // drawing forget it (NoFaceMark).
    static constexpr long long NoFaceMark = -1;
    long long FaceMark() const { return faceMark_; }
    void SetFaceMark(long long mark) { faceMark_ = mark; }

    // Needle layer (layer 0). Angle in degrees, positive turns counter-clockwise on screen.
    void SetNeedlePicture(const QImage& picture, PictureStyle style = {});
    const QImage& NeedlePicture() const { return needleSource_; }
    void SetNeedlePivot(QPointF centreInPicture, QPointF positionOnFace);
    QPointF NeedleCentre() const { return needleCentre_; }
    QPointF NeedlePosition() const { return needlePosition_; }
    void SetAngle(float degrees);
    float Angle() const { return angle_; }

    // Hub layer (layer 1), drawn above the needle, stretched into its location.
    void SetHubPicture(const QImage& picture, PictureStyle style = {});
    const QImage& HubPicture() const { return hubSource_; }
    void SetHubLocation(const QRectF& location);
    QRectF HubLocation() const { return hubLocation_; }

    // 1.0 shows the face pixel for pixel; 0.5 shows the whole face in a 115 x 85 view.
    void SetScale(double scale);
    double Scale() const { return scale_; }

    // Changes made inside a bracket are collected; Changed() after EndUpdate() repaints once.
    // Outside a bracket every change repaints at once.
    void BeginUpdate();
    void EndUpdate();
    void Changed();
    bool Updating() const { return updateCount_ > 0; }

    // Where the needle lies in view pixels at the current angle, margin included.
    QRect NeedleArea() const;

    QSize SizeHint() const;

    // Where the view lies on its grid, grid pixels, and whether it is shown there.
    void SetGeometry(const QRect& area);
    QRect Geometry() const { return geometry_; }
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }

    // Draws the part of the view inside area (grid pixels). The painter's transform, clip and
    // opacity are left as the drawing needed them: saving them would cost an allocation a call.
    // With scratch, bands are put together there and copied into the window's pixels.
    void Paint(QPainter& painter, const QRect& area, const PaintScratch* scratch = nullptr);

    // Rows a band may have: the raster engine hands a drawing of 96 rows or more to its thread
    // pool, and waking the pool costs far more than painting a needle.
    static constexpr int BandRows = 80;
    // How many times Paint() has drawn something, for those who watch the repaints.
    long long PaintCount() const { return paintCount_; }

private:
    static constexpr int MaxDirty = 4;

    void UpdateNeedleTransform();
    QRect ToViewArea(const QRectF& facePixels) const;
    void MarkDirty(const QRect& viewArea);
    void MarkAllDirty();

    void FaceChanged();
    void DrawLayers(QPainter& painter, const QRect& band, QPoint origin);

    // Resampled once at the view's scale, so that a needle move copies face pixels instead of
    // resampling them every frame.
    GaugeFace face_;
    long long faceMark_ = NoFaceMark;
    QImage needleSource_;  // as given, straight alpha
    QImage needle_;        // padded and premultiplied, for drawing
    QImage hubSource_;
    QImage hub_;
    PictureStyle needleStyle_;
    PictureStyle hubStyle_;

    QPointF needleCentre_{13.0, 119.0};
    QPointF needlePosition_{115.0, 137.0};
    float angle_ = 60.0f;
    QRectF hubLocation_{QPointF(93.0, 116.0), QPointF(137.0, 160.0)};
    QRect hubArea_;  // where the hub lies in view pixels, margin included
    double scale_ = 1.0;

    QTransform faceTransform_;
    QTransform needleTransform_;  // padded needle picture -> view pixels
    QRect needleArea_;

    GaugeGrid* grid_ = nullptr;
    QRect geometry_;
    bool visible_ = false;
    long long paintCount_ = 0;

    int updateCount_ = 0;
    bool allDirty_ = false;
    // Old and new needle boxes kept apart, so the face between them is not repainted.
    QRect dirty_[MaxDirty];
    int dirtyCount_ = 0;
};
