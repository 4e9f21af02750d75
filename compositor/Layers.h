#pragma once
// The two layers a gauge draws over its face: a picture turned about a pivot (the needle) and a
// picture stretched into a rectangle (the hub). Both sample their picture through the inverse
// of where it lands, pixel by pixel of the target, and blend the result over the target.
//
// The sampling follows what QPainter's raster engine does for a smooth transform, down to its
// fixed-point steps and its roundings, so that the gauges look as they did when Qt drew them:
// positions in 1/65536 of a pixel, a hair short of the exact spot; the middle of each row in
// runs of eight pixels with the sample's position cut to 1/16 of a pixel, the run's ends to
// 1/256.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "compositor/Picture.h"
#include "compositor/RowSpans.h"
#include "compositor/SampleRuns.h"

struct LayerStyle {
    bool Linear = true;              // bilinear sampling; false: the nearest pixel
    std::uint8_t MasterAlpha = 255;  // fades the whole layer
};

// A picture kept ready to be drawn turned: premultiplied, with a transparent border of one
// pixel, so that bilinear sampling fades its outline to nothing instead of cutting it off.
class PivotPicture {
public:
    PivotPicture() = default;
    // pivot: the point it turns about, in the picture's own pixels (it may lie outside).
    PivotPicture(const Picture& premultiplied, PointF pivot, LayerStyle style = {});

    bool IsNull() const { return padded_.IsNull(); }
    const Picture& Padded() const { return padded_; }
    PointF Pivot() const { return pivot_; }
    LayerStyle Style() const { return style_; }
    // A convex outline (padded pixels, in order round it) outside which no sample reads a pixel
    // that is not transparent: where the turned picture can show at all. Empty when nothing shows.
    std::span<const PointF> Outline() const { return outline_; }

    static constexpr int Border = 1;
    // An outline of more corners gives way to the padded picture's rectangle.
    static constexpr int MaxOutline = 32;

private:
    Picture padded_;
    PointF pivot_;
    LayerStyle style_;
    std::vector<PointF> outline_;
};

class Stretch;

// One placement of a pivot picture: turned by angle degrees, counter-clockwise on screen for a
// positive angle, shown at scale, its pivot landing on position (target pixels).
class Turn {
public:
    Turn() = default;
    Turn(const PivotPicture& picture, float angleDegrees, double scale, PointF position);

    // The target pixels the picture may touch.
    PixelRect Box() const { return box_; }
    // The pixels of row y the picture may show on, [left, right): those whose centres lie inside
    // its outline. False where it shows nothing on the row.
    bool RowCover(int y, int& left, int& right) const;
    // The same for every row from top to bottom - 1 at once, into left[i] and right[i] for row
    // top + i (left >= right where nothing shows): worked out edge by edge, which costs a few
    // steps a row where asking row by row costs a step for every corner of the outline.
    void RowCovers(int top, int bottom, int* left, int* right) const;
    // Blends the turned picture over the target inside clip.
    void Draw(Picture& target, const PixelRect& clip) const;
    // The same on the spans alone (target pixels), into a picture that holds the target's pixel
    // (originLeft + x, originTop + y) at (x, y): a piece of the target drawn apart. Every
    // sample is the one drawing on the target itself takes. Only the parts of the spans inside
    // the outline are sampled, which the caller may have cut them to already.
    void DrawSpans(Picture& picture, std::span<const RowSpan> spans, int originLeft = 0, int originTop = 0) const;

private:
    // Where a row of the target lies in the picture drawn into.
    struct RowOut {
        Picture* Into = nullptr;
        int OriginLeft = 0;
        int OriginTop = 0;
    };
    // Where a row's run starts and ends on the target (the pixels whose centres fall on the
    // padded picture) and its first sample's position; Start >= End where none does.
    struct RunStart {
        int Start = 0;
        int End = 0;
        std::int32_t Fx = 0;
        std::int32_t Fy = 0;
    };
    // Rows go through in batches of this many.
    static constexpr int RowBatch = 64;
    // The starts of count rows (up to RowBatch) at once: the same arithmetic row by row, but
    // with nothing between the rows to keep the processor from working on several together.
    void RunStarts(const RowSpan* rows, int count, RunStart* starts) const;
    // The samples of one row inside its [Left, Right), if any shows.
    bool RowRun(const RowOut& out, const RowSpan& row, const RunStart& at, SampleRow& run) const;
    // The rows (one pixel high, up to RowBatch) sampled and blended.
    void DrawRows(const RowOut& out, const RowSpan* rows, int count) const;
    void DrawRowNearest(const RowOut& out, int y, int clipLeft, int clipRight) const;
    // Not turned at all: the picture lands as a plain or stretched one would.
    Stretch Straight() const;

    const PivotPicture* picture_ = nullptr;
    const SampleBlender* blender_ = nullptr;
    // Target pixel centre (X, Y) to picture position: u = m11 X + m21 Y + dx, v = m12 X + m22 Y + dy.
    double m11_ = 1.0, m12_ = 0.0, m21_ = 0.0, m22_ = 1.0, dx_ = 0.0, dy_ = 0.0;
    double perColumnX_ = 1.0, perColumnY_ = 1.0;  // target columns per picture pixel, along u and v
    double runFromU_ = 0.0, runToU_ = 0.0, runFromV_ = 0.0, runToV_ = 0.0;
    std::int32_t fdx_ = 0, fdy_ = 0;  // a column's step in 16.16 fixed point
    // 1 / |fdx| and 1 / |fdy|: a row's count of steps is worked out by multiplying, not dividing.
    double perStepX_ = 0.0, perStepY_ = 0.0;
    bool straight_ = false;  // not turned: drawn as a plain or stretched picture instead
    PointF position_;
    double scale_ = 1.0;
    PixelRect box_;
    // The picture's outline where it lands, target pixels.
    std::array<PointF, PivotPicture::MaxOutline> outline_{};
    int outlineCorners_ = 0;
};

// A picture stretched into location (target pixels), as a hub is put over the needle's base.
// Where location is the picture's own size at whole pixels, the picture is blended as it is.
class Stretch {
public:
    Stretch() = default;
    Stretch(const Picture& premultiplied, RectF location, LayerStyle style = {});

    PixelRect Box() const { return box_; }
    RectF Location() const { return location_; }
    // Whether the picture lands as it is, pixel for pixel: no sampling.
    bool IsPlain() const { return plain_; }
    // Blends the picture over the target inside clip (target pixels), into a picture that holds
    // the target's pixel (originLeft + x, originTop + y) at (x, y): the target itself, or a
    // piece of it drawn apart with the same samples.
    void Draw(Picture& target, const PixelRect& clip, int originLeft = 0, int originTop = 0) const;

private:
    const Picture* picture_ = nullptr;
    RectF location_;
    LayerStyle style_;
    bool plain_ = false;
    PixelRect box_;
};
