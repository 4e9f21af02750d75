#pragma once
// One gauge cell put together on a target picture: the dial face with the gauge's own texts,
// the needle turned about its pivot, and the hub ring over the needle's base, at full or half
// size. Positions inside the gauge are face pixels (230 x 170 for the gadget's dial); the scale
// maps them to the cell.
//
// A frame only says what changed (SetAngle, SetBand, a face part drawn on); Render then draws
// just that: the face put back under the needle's old box, the needle at its new angle, the hub
// above it, and reports the target rectangles it drew. An unchanged gauge draws nothing.
// Nothing here allocates once a gauge is set up, so a frame of 64 gauges costs no allocation.
#include <cstdint>
#include <memory>
#include <vector>

#include "compositor/ChangedRects.h"
#include "compositor/Layers.h"
#include "compositor/Picture.h"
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
    // A picture of area's size, to draw the target's pixels of area (target pixels) into.
    virtual Picture& PieceFor(const PixelRect& area) = 0;
    // area of the target (target pixels) is all colour, premultiplied.
    virtual void Fill(const PixelRect& area, std::uint32_t colour) = 0;
};

// The needle and hub of one colour band, made once and shared. They always change together.
struct BandPictures {
    PivotPicture Needle;
    Picture Hub;  // premultiplied
    LayerStyle HubStyle;
};

class GaugeCompositor {
public:
    GaugeCompositor();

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

    // Draws what changed since the last Render into target and adds the target rectangles it
    // drew on to changed (when given). Parts of the cell off the target are left out.
    void Render(Picture& target, ChangedRects* changed);
    // The same for a target of which only the size is known here (targetArea, at 0, 0): each
    // piece that changed is drawn into a picture of its own from room, and listed in changed.
    void RenderPieces(const PixelRect& targetArea, PieceRoom& room, ChangedRects* changed);

    // How many Renders drew on the cell: a steady gauge adds none.
    long long DrawCount() const { return drawCount_; }

    // Where the needle lies at the current angle, target pixels (as drawn, or about to be).
    PixelRect NeedleBox() const;
    // Where the hub lies, target pixels.
    PixelRect HubBox() const;

private:
    struct FacePartData {
        PixelRect Area;   // face pixels
        Picture Full;     // the face pixels of area
        PixelRect HalfArea;
        Picture Half;     // the half-size face pixels of halfArea
        Picture Around;   // room to put the face together around the part, for halving
        bool Changed = false;   // drawn on since last shown; a new part shows the dial as it was
        bool HalfStale = true;
    };

    Turn NeedleTurn() const;
    Stretch HubStretch() const;
    void RefreshHalves();
    void DrawFace(Picture& target, const PixelRect& area) const;
    void DrawPiece(Picture& target, const PixelRect& area, const Turn& needle, const Stretch& hub) const;
    // area of the target drawn into a picture of its own, whose pixel (0, 0) is area's corner.
    void DrawPieceApart(Picture& piece, const PixelRect& area) const;
    // What changed since the last Render, cut into pieces inside shown that do not overlap
    // (target pixels), also added to changed; what is drawn becomes what the target shows. The
    // needle as it is to be drawn (empty when nothing changed).
    Turn TakeChanges(const PixelRect& shown, DisjointRects& pieces, ChangedRects* changed);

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
    PixelRect drawnNeedleBox_;
    long long drawCount_ = 0;
};
