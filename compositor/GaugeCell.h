#pragma once
// One gauge cell put together on a target picture: the dial face with the gauge's own texts,
// the needle turned about its pivot, and the hub ring over the needle's base, at full or half
// size. Positions inside the gauge are face pixels (230 x 170 for the gadget's dial); the scale
// maps them to the cell.
//
// A frame only says what changed (SetAngle, SetBand, a face part drawn on); Render then draws
// just that, row span by row span: the pixels the old or the new needle can show on, the hub
// where its colour changed and the face parts drawn on. There the face is put back, the needle
// drawn at its new angle and the hub above it, which gives the pixels drawing the whole cell
// afresh would give; every other pixel already shows them. An unchanged gauge draws nothing.
// Nothing here allocates once a gauge is set up, so a frame of 64 gauges costs no allocation.
#include <cstdint>
#include <memory>
#include <vector>

#include <span>

#include "compositor/ChangedRects.h"
#include "compositor/Layers.h"
#include "compositor/Picture.h"
#include "compositor/RowSpans.h"
#include "resources/DialGeometry.h"

// A dial face at full and half size, made once and shared by every gauge that shows it.
class DialPicture {
public:
    // The dial, fully opaque (a face hides what lies beneath it).
    explicit DialPicture(Picture dial);
    const Picture& Full() const { return full_; }
    const Picture& Half() const { return half_; }

private:
    Picture full_;
    Picture half_;
};

// Where a frame's pieces go when the target keeps no pixels of its own (the display keeps them):
// each piece is drawn into a picture of its own size and handed on from there.
class PieceRoom {
public:
    virtual ~PieceRoom() = default;
    // A picture of area's size, to draw the target's pixels of area (target pixels) into. When
    // shown lists spans (target pixels, inside area, row by row from the top, left to right
    // within a row), only those pixels are drawn and only they may reach the target: the rest
    // of the piece holds nothing meant for it.
    virtual Picture& PieceFor(const PixelRect& area, std::span<const RowSpan> shown) = 0;
    Picture& PieceFor(const PixelRect& area) { return PieceFor(area, {}); }
    // area of the target (target pixels) is all colour, premultiplied.
    virtual void Fill(const PixelRect& area, std::uint32_t colour) = 0;
};

// The needle and hub of one colour band, made once and shared. They always change together.
struct BandPictures {
    PivotPicture Needle;
    Picture Hub;  // premultiplied
    LayerStyle HubStyle;
};

class GaugeCell {
public:
    GaugeCell();

    // Where the cell's top-left corner lies on the target, in target pixels.
    void SetCell(int left, int top);
    // 1.0 shows the face pixel for pixel, 0.5 at half size. Throws std::invalid_argument on
    // anything else.
    void SetScale(double scale);
    double Scale() const { return scale_; }
    // The cell on the target: the face at the current scale.
    PixelRect Cell() const;

    // The dial under everything. The dial must outlive its use here. Every face part goes back
    // to the new dial's pixels: what was drawn on the face before is gone.
    void SetFace(const DialPicture& dial);
    // A part of the face of this gauge's own, covering faceArea (face pixels), for the front-end
    // to draw a text on. Made from the dial the first time the area is asked for (set-up work,
    // it allocates), the same part afterwards. Parts must lie on the face and must not overlap
    // one another; anything else throws std::invalid_argument, as does asking before SetFace.
    Picture& FacePart(const PixelRect& faceArea);
    // That the part of faceArea has been drawn on: it is shown afresh at the next Render.
    void FacePartChanged(const PixelRect& faceArea);
    // The face as it looks now at full size: the dial with the parts on it.
    Picture Face() const;

    // The needle and hub of the current colour band; they must outlive their use here.
    void SetBand(const BandPictures& band);
    // Degrees, positive turning counter-clockwise on screen (60 leans the needle left). Throws
    // std::invalid_argument on an angle that is not a number or infinite.
    void SetAngle(float degrees);
    float Angle() const { return angle_; }
    // Where the needle's pivot sits on the face, and the hub's rectangle there; anything not a
    // finite point or rectangle throws std::invalid_argument.
    void SetNeedlePosition(PointF onFace);
    void SetHubLocation(RectF onFace);

    // Everything is drawn afresh at the next Render.
    void Invalidate() { wholeCell_ = true; }

    // Draws what changed since the last Render into target and adds the rectangle around what
    // it drew to changed (when given); the pixels drawn are in Drawn(). Parts of the cell off
    // the target are left out.
    void Render(Picture& target, ChangedRects* changed);
    // The same for a target of which only the size is known here (targetArea, at 0, 0): what
    // changed is drawn into one picture from room, handed only the spans drawn (none when the
    // whole piece was), and its rectangle listed in changed.
    void RenderPieces(const PixelRect& targetArea, PieceRoom& room, ChangedRects* changed);
    // The target pixels the last Render or RenderPieces drew, row by row from the top.
    const RowSpans& Drawn() const { return spans_; }

    // How many Renders drew on the cell: a steady gauge adds none. And how many pixels they drew.
    long long DrawCount() const { return drawCount_; }
    long long DrawnPixels() const { return drawnPixels_; }

    // Where the needle lies at the current angle, target pixels (as drawn, or about to be).
    PixelRect NeedleBox() const;
    // Where the hub lies, target pixels.
    PixelRect HubBox() const;

private:
    struct FacePartData {
        PixelRect Area;  // face pixels
        Picture Full;    // the face pixels of area
        PixelRect HalfArea;
        Picture Half;          // the half-size face pixels of halfArea
        Picture Around;        // room to put the face together around the part, for halving
        bool Changed = false;  // drawn on since last shown; a new part shows the dial as it was
        bool HalfStale = true;
    };

    Turn NeedleTurn() const;
    Stretch HubStretch() const;
    void RefreshHalves();
    // The face's pixels of area (target pixels) put at (left, top) of picture.
    void DrawFace(Picture& picture, const PixelRect& area, int left, int top) const;
    // The spans drawn into picture, whose pixel (0, 0) is the target's (originLeft, originTop).
    void DrawSpans(Picture& picture, int originLeft, int originTop) const;
    // What changed since the last Render, as spans inside shown (target pixels) in spans_; what
    // is drawn becomes what the target shows. Whether the whole cell is drawn.
    bool TakeChanges(const PixelRect& shown);

    const DialPicture* dial_ = nullptr;
    const BandPictures* band_ = nullptr;
    std::vector<std::unique_ptr<FacePartData>> parts_;  // kept in place: FacePart hands out references
    int cellLeft_ = 0;
    int cellTop_ = 0;
    double scale_ = 1.0;
    float angle_ = NeedleRestDegrees;
    PointF needlePosition_ = DesignedDial().NeedlePivot;
    RectF hubLocation_ = AsRectF(DesignedDial().Hub);

    // What the target shows of this gauge.
    bool wholeCell_ = true;
    const BandPictures* drawnBand_ = nullptr;
    float drawnAngle_ = 0.0f;
    // The pixels of each row the needle can show on, from row Top for Rows rows (target pixels):
    // where it is drawn now, and where it was drawn before.
    struct NeedleCover {
        int Top = 0;
        int Rows = 0;
        std::vector<int> Left;
        std::vector<int> Right;
    };
    void Cover(const Turn& needle, const PixelRect& cell, NeedleCover& cover) const;
    // The needle as this frame draws it, worked out once when it moved (target pixels).
    Turn turn_;
    // The hub as it lands on the target, in hubBox_: its own picture where it lands as it is,
    // otherwise its samples (premultiplied, not yet faded), taken once when its colour or place
    // changed rather than again for every span of every frame.
    void TakeHub();
    void DrawHub(Picture& picture, const PixelRect& area, int originLeft, int originTop) const;
    bool hubSampled_ = false;  // hubSamples_ shown, not the band's own picture
    Picture hubSamples_;
    PixelRect hubBox_;
    NeedleCover cover_;
    NeedleCover drawnCover_;
    long long drawCount_ = 0;
    long long drawnPixels_ = 0;
    RowSpans spans_;  // what this frame draws
};
