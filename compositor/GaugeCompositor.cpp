/*
 * Draws one gauge cell in layers and keeps track of what the target already shows, so that a frame
 * touches just what differs. The setters store new values; those that move or replace something
 * also ask for the whole cell, while band and angle are compared with the last drawn ones.
 * TakeChanges turns the differences into rectangles, records the new state as shown and hands the
 * pieces to Render or RenderPieces. Both put the opaque face back first, then the needle, then the
 * hub. Face parts are kept at full size, and their half-size pictures are remade when they are
 * needed at scale 0.5.
 */
#include "compositor/GaugeCompositor.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "compositor/PictureOps.h"

namespace {

std::string Describe(const PixelRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width) + " x "
        + std::to_string(r.Height) + ")";
}

// The half-size pixels that show anything of area (full-size pixels).
PixelRect HalfOf(const PixelRect& area)
{
    // Rounds outwards, so a half-size pixel that is only partly covered still counts. An area from
    // 3 to 7 gives left 1 and right (7 + 1) / 2 = 4: half-size pixels 1 to 3, which cover face
    // pixels 2 to 7.
    const int left = area.Left / 2, top = area.Top / 2;
    return {left, top, (area.Right() + 1) / 2 - left, (area.Bottom() + 1) / 2 - top};
}

// Sets the top byte of each pixel and leaves the colour bytes as they are: 0x80102030 becomes
// 0xff102030.
Picture OpaqueCopy(Picture picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            row[x] |= 0xff000000u;
    }
    return picture;
}

} // namespace

// The half is made from the finished opaque full picture, so the full one must stay declared
// before the half in the class.
DialPicture::DialPicture(Picture dial) : full(OpaqueCopy(std::move(dial))), half(HalfSize(full)) {}

GaugeCompositor::GaugeCompositor() = default;

void GaugeCompositor::SetCell(int left, int top)
{
    if (left == cellLeft && top == cellTop)
        return;
    cellLeft = left;
    cellTop = top;
    // The whole cell is drawn at the new place. Nothing here puts back what the target showed at
    // the old one.
    wholeCell = true;
}

void GaugeCompositor::SetScale(double newScale)
{
    // Exact comparison is enough, as both allowed values are exact in binary. Not-a-number differs
    // from both and so is refused too.
    if (newScale != 1.0 && newScale != 0.5)
        throw std::invalid_argument("a gauge is shown at scale 1 or 0.5, not " + std::to_string(newScale));
    if (newScale == scale)
        return;
    scale = newScale;
    wholeCell = true;
}

PixelRect GaugeCompositor::Cell() const
{
    if (!dial)
        return {};
    const Picture& face = scale == 1.0 ? dial->Full() : dial->Half();
    return {cellLeft, cellTop, face.Width(), face.Height()};
}

void GaugeCompositor::SetFace(const DialPicture& newDial)
{
    dial = &newDial;
    const PixelRect face = dial->Full().Rect();
    // Parts that do not fit on the new face are dropped, which ends any reference FacePart gave
    // out for them. The others keep their pictures and are only filled again, so their references
    // stay good.
    std::erase_if(parts, [&](const std::unique_ptr<FacePartData>& part) { return !face.Contains(part->Area); });
    for (auto& part : parts) {
        CopyOpaque(dial->Full(), part->Area, part->Full, 0, 0);
        part->Changed = true;
        part->HalfStale = true;
    }
    wholeCell = true;
}

Picture& GaugeCompositor::FacePart(const PixelRect& faceArea)
{
    if (!dial)
        throw std::invalid_argument("a face part was asked for before the gauge had a face");
    if (faceArea.IsEmpty() || !dial->Full().Rect().Contains(faceArea))
        throw std::invalid_argument("face part " + Describe(faceArea) + " does not lie on the face");
    // A part is found by its exact rectangle. Asking for a smaller or shifted rectangle over an
    // existing part counts as an overlap and throws.
    for (auto& part : parts) {
        if (part->Area == faceArea)
            return part->Full;
        if (part->Area.Intersects(faceArea))
            throw std::invalid_argument("face part " + Describe(faceArea) + " overlaps the part "
                                        + Describe(part->Area));
    }
    auto part = std::make_unique<FacePartData>();
    part->Area = faceArea;
    part->Full = Picture(faceArea.Width, faceArea.Height);
    CopyOpaque(dial->Full(), faceArea, part->Full, 0, 0);
    part->HalfArea = HalfOf(faceArea);
    part->Half = Picture(part->HalfArea.Width, part->HalfArea.Height);
    // The face pixels behind the half-size area, starting on even coordinates and cut at the
    // face's edge. On a face 171 high the last half-size row would reach to 172, so the room ends
    // at 171.
    const PixelRect aroundArea = PixelRect{2 * part->HalfArea.Left, 2 * part->HalfArea.Top, 2 * part->HalfArea.Width,
                                           2 * part->HalfArea.Height}
                                     .Intersected(dial->Full().Rect());
    part->Around = Picture(aroundArea.Width, aroundArea.Height);
    parts.push_back(std::move(part));
    return parts.back()->Full;
}

void GaugeCompositor::FacePartChanged(const PixelRect& faceArea)
{
    bool found = false;
    // Matching is by overlap, not by equal rectangles, so one call may mark several parts.
    for (auto& part : parts) {
        if (!part->Area.Intersects(faceArea))
            continue;
        found = true;
        part->Changed = true;
        // A half-size pixel mixes a square of four, so a neighbour within a pixel shows a trace
        // of this part and is made again too.
        for (auto& other : parts)
            if (other->HalfArea.Intersects(part->HalfArea))
                other->HalfStale = true;
    }
    if (!found)
        throw std::invalid_argument("no face part lies under " + Describe(faceArea));
}

Picture GaugeCompositor::Face() const
{
    if (!dial)
        return {};
    Picture face = dial->Full();
    for (const auto& part : parts)
        CopyOpaque(part->Full, part->Full.Rect(), face, part->Area.Left, part->Area.Top);
    return face;
}

void GaugeCompositor::SetBand(const BandPictures& newBand)
{
    // Only the address is compared with the band last drawn. New pixels behind the same address go
    // unnoticed until Invalidate is called.
    band = &newBand;
}

void GaugeCompositor::SetAngle(float degrees)
{
    if (!std::isfinite(degrees))
        throw std::invalid_argument("a needle angle must be a number of degrees");
    angle = degrees;
}

void GaugeCompositor::SetNeedlePosition(PointF onFace)
{
    if (!std::isfinite(onFace.X) || !std::isfinite(onFace.Y))
        throw std::invalid_argument("the needle's place on the face must be a point");
    if (onFace == needlePosition)
        return;
    needlePosition = onFace;
    // TakeChanges looks for a changed angle or band only, so a moved pivot has to ask for the
    // whole cell itself.
    wholeCell = true;
}

void GaugeCompositor::SetHubLocation(RectF onFace)
{
    if (!std::isfinite(onFace.Left) || !std::isfinite(onFace.Top) || !std::isfinite(onFace.Width)
        || !std::isfinite(onFace.Height) || onFace.Width < 0.0 || onFace.Height < 0.0)
        throw std::invalid_argument("the hub's place on the face must be a rectangle");
    if (onFace == hubLocation)
        return;
    hubLocation = onFace;
    wholeCell = true;
}

Turn GaugeCompositor::NeedleTurn() const
{
    if (!band || !dial)
        return {};
    // The pivot may fall between pixels and is not rounded: with the cell at 100, a pivot at 115
    // and scale 0.5 it lies at 157.5.
    return Turn(band->Needle, angle, scale,
                PointF{cellLeft + scale * needlePosition.X, cellTop + scale * needlePosition.Y});
}

Stretch GaugeCompositor::HubStretch() const
{
    if (!band || !dial)
        return {};
    return Stretch(band->Hub,
                   RectF{cellLeft + scale * hubLocation.Left, cellTop + scale * hubLocation.Top,
                         scale * hubLocation.Width, scale * hubLocation.Height},
                   band->HubStyle);
}

PixelRect GaugeCompositor::NeedleBox() const
{
    return NeedleTurn().Box().Intersected(Cell());
}

PixelRect GaugeCompositor::HubBox() const
{
    return HubStretch().Box().Intersected(Cell());
}

void GaugeCompositor::RefreshHalves()
{
    for (auto& part : parts) {
        if (!part->HalfStale)
            continue;
        const PixelRect aroundArea{2 * part->HalfArea.Left, 2 * part->HalfArea.Top, part->Around.Width(),
                                   part->Around.Height()};
        // The dial goes in first, then every part that reaches into the area, this one included.
        // Half-size pixels on a part's edge thus mix in the neighbour's real pixels instead of the
        // bare dial.
        CopyOpaque(dial->Full(), aroundArea, part->Around, 0, 0);
        for (const auto& other : parts) {
            const PixelRect common = other->Area.Intersected(aroundArea);
            if (!common.IsEmpty())
                CopyOpaque(other->Full, common.Translated(-other->Area.Left, -other->Area.Top), part->Around,
                           common.Left - aroundArea.Left, common.Top - aroundArea.Top);
        }
        HalveInto(part->Around, part->Half, part->Half.Rect());
        part->HalfStale = false;
    }
}

// At half size two neighbouring parts can share edge pixels, and the later one in the list wins.
// Both halves must therefore be up to date, which is why FacePartChanged marks neighbours stale.
void GaugeCompositor::DrawFace(Picture& target, const PixelRect& area) const
{
    const bool half = scale != 1.0;
    const Picture& face = half ? dial->Half() : dial->Full();
    CopyOpaque(face, area.Translated(-cellLeft, -cellTop), target, area.Left, area.Top);
    for (const auto& part : parts) {
        const PixelRect shown = (half ? part->HalfArea : part->Area).Translated(cellLeft, cellTop);
        const PixelRect common = shown.Intersected(area);
        if (!common.IsEmpty())
            CopyOpaque(half ? part->Half : part->Full, common.Translated(-shown.Left, -shown.Top), target, common.Left,
                       common.Top);
    }
}

// The order matters: the face covers the old needle and hub, so the new ones are laid on clean
// face pixels and do not build up from frame to frame.
void GaugeCompositor::DrawPiece(Picture& target, const PixelRect& area, const Turn& needle, const Stretch& hub) const
{
    DrawFace(target, area);
    needle.Draw(target, area);
    hub.Draw(target, area);
}

void GaugeCompositor::DrawPieceApart(Picture& piece, const PixelRect& area) const
{
    const bool half = scale != 1.0;
    const Picture& face = half ? dial->Half() : dial->Full();
    CopyOpaque(face, area.Translated(-cellLeft, -cellTop), piece, 0, 0);
    for (const auto& part : parts) {
        const PixelRect shown = (half ? part->HalfArea : part->Area).Translated(cellLeft, cellTop);
        const PixelRect common = shown.Intersected(area);
        if (!common.IsEmpty())
            CopyOpaque(half ? part->Half : part->Full, common.Translated(-shown.Left, -shown.Top), piece,
                       common.Left - area.Left, common.Top - area.Top);
    }
    if (!band)
        return;
    // The cell as seen from the piece: moved by whole pixels, which samples the same.
    const double left = cellLeft - area.Left;
    const double top = cellTop - area.Top;
    // The same place as in NeedleTurn, less the piece's corner: the pivot at 157.5 in a piece
    // starting at 130 lies at 27.5.
    const Turn needle(band->Needle, angle, scale, PointF{left + scale * needlePosition.X, top + scale * needlePosition.Y});
    const Stretch hub(band->Hub,
                      RectF{left + scale * hubLocation.Left, top + scale * hubLocation.Top, scale * hubLocation.Width,
                            scale * hubLocation.Height},
                      band->HubStyle);
    needle.Draw(piece, piece.Rect());
    hub.Draw(piece, piece.Rect());
}

Turn GaugeCompositor::TakeChanges(const PixelRect& shownArea, DisjointRects& pieces, ChangedRects* changed)
{
    pieces.Clear();
    // A steady gauge, most of them most frames, costs no turn worked out.
    bool partChanged = false;
    for (const auto& part : parts)
        partChanged = partChanged || part->Changed;
    // The empty needle returned here is not drawn, because pieces is empty as well.
    if (!wholeCell && !partChanged && band == drawnBand && angle == drawnAngle)
        return {};
    const PixelRect cell = Cell();
    // At full size the stale marks simply stay. SetScale asks for the whole cell, so a later
    // change to half size gets past the test above and brings them up to date here.
    if (scale != 1.0)
        RefreshHalves();
    Turn needle = NeedleTurn();
    const PixelRect needleBox = needle.Box().Intersected(cell);

    // What changed, in target pixels: a handful of rectangles at most.
    PixelRect areas[4 + 16];
    int count = 0;
    const auto add = [&](const PixelRect& r) {
        if (r.IsEmpty())
            return;
        // Once all 20 places are taken, further rectangles are joined to the last one. That may
        // draw more than needed but loses no change.
        if (count < static_cast<int>(std::size(areas)))
            areas[count++] = r;
        else
            areas[count - 1] = areas[count - 1].United(r);
    };
    if (wholeCell) {
        add(cell);
    } else {
        if (band != drawnBand || angle != drawnAngle) {
            if (WorthJoining(drawnNeedleBox, needleBox)) {
                add(drawnNeedleBox.United(needleBox));
            } else {
                // The old box is needed to wipe the needle away where it was, the new one to show
                // it where it is now.
                add(drawnNeedleBox);
                add(needleBox);
            }
            if (band != drawnBand)
                add(HubStretch().Box().Intersected(cell));
        }
        for (const auto& part : parts)
            if (part->Changed)
                add((scale == 1.0 ? part->Area : part->HalfArea).Translated(cellLeft, cellTop));
    }
    // From here on the target counts as showing the new state, so the caller has to draw every
    // piece it is given; the next call will not list them again.
    wholeCell = false;
    drawnBand = band;
    drawnAngle = angle;
    drawnNeedleBox = needleBox;
    for (auto& part : parts)
        part->Changed = false;
    // Reached, for example, when the angle changes while no band is set: both needle boxes are
    // empty, and the new angle is still recorded.
    if (count == 0)
        return needle;
    ++drawCount;

    const PixelRect shown = cell.Intersected(shownArea);
    for (int i = 0; i < count; ++i)
        pieces.Add(areas[i].Intersected(shown));
    // The rectangles are listed as they were before being cut into pieces, so they may overlap one
    // another.
    if (changed)
        for (int i = 0; i < count; ++i)
            changed->Add(areas[i].Intersected(shown));
    return needle;
}

void GaugeCompositor::Render(Picture& target, ChangedRects* changed)
{
    if (!dial)
        return;
    DisjointRects pieces;
    const Turn needle = TakeChanges(target.Rect(), pieces, changed);
    if (pieces.Count() == 0)
        return;
    const Stretch hub = HubStretch();
    for (int i = 0; i < pieces.Count(); ++i)
        DrawPiece(target, pieces[i], needle, hub);
}

void GaugeCompositor::RenderPieces(const PixelRect& targetArea, PieceRoom& room, ChangedRects* changed)
{
    if (!dial)
        return;
    DisjointRects pieces;
    // The pieces are what goes to the display, so they are what is listed.
    TakeChanges(targetArea, pieces, nullptr);
    for (int i = 0; i < pieces.Count(); ++i) {
        if (pieces[i].IsEmpty())
            continue;
        DrawPieceApart(room.PieceFor(pieces[i]), pieces[i]);
        if (changed)
            changed->Add(pieces[i]);
    }
}
