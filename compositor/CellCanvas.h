#pragma once
// All the gauges of a window put together into one target picture, normally a view on the
// window's own pixels, with one list of changed rectangles a frame for the front-end to hand to
// the display. The front-end sets the gauges up and tells them what changed; the sheet draws.
#include <cstdint>
#include <vector>

#include "compositor/ChangedRects.h"
#include "compositor/GaugeCell.h"
#include "compositor/Picture.h"

class CellCanvas {
public:
    // Room for capacity gauges, all made here: they stay where they are for the sheet's life,
    // so references to them stay good. Throws std::invalid_argument on a negative capacity.
    explicit CellCanvas(int capacity);

    // The picture the gauges are drawn into; a view's pixels must outlive their use here.
    // Everything is drawn afresh at the next Render.
    void SetTarget(Picture target);
    Picture& Target() { return target_; }
    // Or a target that keeps no pixels here, only its size: the display keeps them, and each
    // frame's pieces go to it through a room (RenderPieces). Everything is drawn afresh next.
    void SetTargetSize(int width, int height);

    // Drawn where no gauge lies, premultiplied (opaque black unless told otherwise).
    void SetBackground(std::uint32_t colour);

    int Capacity() const { return static_cast<int>(gauges_.size()); }
    // Gauge index, 0 ... Capacity() - 1; throws std::out_of_range otherwise.
    GaugeCell& Gauge(int index);
    const GaugeCell& Gauge(int index) const;
    // The first count gauges are drawn, the rest left out. Throws std::out_of_range past the
    // capacity or below 0.
    void SetShownCount(int count);
    int ShownCount() const { return shownCount_; }

    // Everything is drawn afresh at the next Render.
    void Invalidate() { wholeTarget_ = true; }
    // Whether the last Render drew the whole target afresh, background and all; otherwise it
    // drew each gauge's Drawn() spans and nothing else.
    bool DrewWholeTarget() const { return drewWholeTarget_; }

    // Draws what changed since the last Render and lists the rectangles it drew on (the list is
    // cleared first). A gauge that moved or changed size, or a new target or background, has
    // the whole target drawn afresh and listed as one rectangle.
    void Render(ChangedRects& changed);
    // The same for a target of which only the size is known: the pieces that changed are drawn
    // into pictures of their own from room and listed; a fresh start fills the target with the
    // background through room first.
    void RenderPieces(PieceRoom& room, ChangedRects& changed);

private:
    // Whether the whole target must be drawn afresh, because a gauge moved or changed size.
    bool NeedsWholeTarget();

    std::vector<GaugeCell> gauges_;
    std::vector<PixelRect> drawnCells_;  // where each shown gauge was drawn
    Picture target_;
    PixelRect targetArea_;  // at 0, 0: the target's size, with or without pixels here
    std::uint32_t background_ = 0xff000000u;
    int shownCount_ = 0;
    bool wholeTarget_ = true;
    bool drewWholeTarget_ = false;
};
