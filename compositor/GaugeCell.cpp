/*
 * Draws one gauge, a dial face with parts for its texts, a needle and a hub, and repaints only
 * what differs from its last frame. Setters that move, resize or replace something set wholeCell_,
 * while band and angle are simply compared with the values last drawn. Render and RenderPieces
 * both call TakeChanges, which turns the differences into row spans in spans_ and brings the
 * needle's outline, the hub samples and the half-size parts up to date. DrawSpans then paints
 * face, needle and hub over those spans, so it relies on TakeChanges having run first.
 */
#include "compositor/GaugeCell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "compositor/PictureOps.h"

namespace {

// Rows taken together as one band of spans: a few more pixels drawn and copied, far fewer
// pieces of work for both sides.
constexpr int BandRows = 8;

std::string Describe(const PixelRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width) + " x " +
           std::to_string(r.Height) + ")";
}

// The half-size pixels that show anything of area (full-size pixels).
PixelRect HalfOf(const PixelRect& area)
{
    // Rounds outward, so a half-size pixel only partly covered counts too. Left 3 and Width 4
    // (columns 3 to 6) give 3 / 2 = 1 and (7 + 1) / 2 - 1 = 3, so half-size columns 1 to 3.
    // Division truncates toward zero, so coordinates must be 0 or more, as they are on the face.
    const int left = area.Left / 2, top = area.Top / 2;
    return {left, top, (area.Right() + 1) / 2 - left, (area.Bottom() + 1) / 2 - top};
}

// Sets alpha to 255 and keeps the colour bits, which for premultiplied pixels is the same as
// laying the picture over black.
Picture OpaqueCopy(Picture picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) row[x] |= 0xff000000u;
    }
    return picture;
}

}  // namespace

// half_ is made from full_, so full_ must be declared first: members are initialised in the order
// of their declaration, not of this list.
DialPicture::DialPicture(Picture dial) : full_(OpaqueCopy(std::move(dial))), half_(HalfSize(full_)) {}

GaugeCell::GaugeCell() = default;

void GaugeCell::SetCell(int left, int top)
{
    if (left == cellLeft_ && top == cellTop_) return;
    cellLeft_ = left;
    cellTop_ = top;
    wholeCell_ = true;
}

void GaugeCell::SetScale(double newScale)
{
    // Both values are exact in binary, so comparing with != is sound here; a NaN differs from both
    // and throws as well.
    if (newScale != 1.0 && newScale != 0.5)
        throw std::invalid_argument("a gauge is shown at scale 1 or 0.5, not " + std::to_string(newScale));
    if (newScale == scale_) return;
    scale_ = newScale;
    wholeCell_ = true;
}

PixelRect GaugeCell::Cell() const
{
    if (!dial_) return {};
    const Picture& face = scale_ == 1.0 ? dial_->Full() : dial_->Half();
    return {cellLeft_, cellTop_, face.Width(), face.Height()};
}

void GaugeCell::SetFace(const DialPicture& newDial)
{
    // Only the address is kept, so the dial must outlive its use here.
    dial_ = &newDial;
    // A band is cut into no more runs than it has things that changed on it.
    const auto rows = static_cast<std::size_t>(dial_->Full().Height());
    // The + 2 makes up for the division rounding down: 100 rows are at most 13 bands, and 100 / 8
    // + 2 keeps room for 14.
    spans_.Reserve((rows / BandRows + 2) * RowUnion::Room);
    // Both covers get the room, because TakeChanges swaps them and either may be the next one
    // filled.
    for (NeedleCover* cover : {&cover_, &drawnCover_}) {
        cover->Left.reserve(rows);
        cover->Right.reserve(rows);
    }
    const PixelRect face = dial_->Full().Rect();
    // A part that does not fit the new dial is destroyed, and references FacePart gave to its
    // picture go with it. The others keep their pictures but go back to bare dial pixels, so their
    // texts must be drawn again.
    std::erase_if(parts_, [&](const std::unique_ptr<FacePartData>& part) { return !face.Contains(part->Area); });
    for (auto& part : parts_) {
        CopyOpaque(dial_->Full(), part->Area, part->Full, 0, 0);
        part->Changed = true;
        part->HalfStale = true;
    }
    wholeCell_ = true;
}

// Gives back the part with exactly this area, with whatever was drawn on it, or makes one filled
// from the dial. Overlapping parts are refused because each keeps its own pixels and the shared
// ones would depend on the order of copying. The parts are held by pointer, so the reference stays
// good as parts_ grows.
Picture& GaugeCell::FacePart(const PixelRect& faceArea)
{
    if (!dial_) throw std::invalid_argument("a face part was asked for before the gauge had a face");
    if (faceArea.IsEmpty() || !dial_->Full().Rect().Contains(faceArea))
        throw std::invalid_argument("face part " + Describe(faceArea) + " does not lie on the face");
    for (auto& part : parts_) {
        if (part->Area == faceArea) return part->Full;
        if (part->Area.Intersects(faceArea))
            throw std::invalid_argument(
                "face part " + Describe(faceArea) + " overlaps the part " + Describe(part->Area));
    }
    auto part = std::make_unique<FacePartData>();
    part->Area = faceArea;
    part->Full = Picture(faceArea.Width, faceArea.Height);
    CopyOpaque(dial_->Full(), faceArea, part->Full, 0, 0);
    part->HalfArea = HalfOf(faceArea);
    part->Half = Picture(part->HalfArea.Width, part->HalfArea.Height);
    // The full-size pixels behind the half-size ones: half-size columns 1 to 3 need columns 2 to
    // 7. On a face of odd width the last pair would reach one column past the edge, hence the cut.
    const PixelRect aroundArea =
        PixelRect{2 * part->HalfArea.Left, 2 * part->HalfArea.Top, 2 * part->HalfArea.Width, 2 * part->HalfArea.Height}
            .Intersected(dial_->Full().Rect());
    part->Around = Picture(aroundArea.Width, aroundArea.Height);
    parts_.push_back(std::move(part));
    return parts_.back()->Full;
}

// To be called after drawing on a part, since TakeChanges looks only at the flags set here. The
// area need not match a part exactly; each part it touches is marked.
void GaugeCell::FacePartChanged(const PixelRect& faceArea)
{
    bool found = false;
    for (auto& part : parts_) {
        if (!part->Area.Intersects(faceArea)) continue;
        found = true;
        part->Changed = true;
        // A half-size pixel mixes a square of four, so a neighbour within a pixel shows a trace
        // of this part and is made again too.
        for (auto& other : parts_)
            if (other->HalfArea.Intersects(part->HalfArea)) other->HalfStale = true;
    }
    if (!found) throw std::invalid_argument("no face part lies under " + Describe(faceArea));
}

Picture GaugeCell::Face() const
{
    if (!dial_) return {};
    Picture face = dial_->Full();
    for (const auto& part : parts_) CopyOpaque(part->Full, part->Full.Rect(), face, part->Area.Left, part->Area.Top);
    return face;
}

// No redraw flag is needed: TakeChanges compares this address with the one last drawn. The
// pictures must therefore stay alive, and new pixels behind the same address would go unnoticed.
void GaugeCell::SetBand(const BandPictures& newBand) { band_ = &newBand; }

void GaugeCell::SetAngle(float degrees)
{
    // A NaN never equals itself, so it would make the needle look changed at every frame.
    if (!std::isfinite(degrees)) throw std::invalid_argument("a needle angle must be a number of degrees");
    angle_ = degrees;
}

void GaugeCell::SetNeedlePosition(PointF onFace)
{
    if (!std::isfinite(onFace.X) || !std::isfinite(onFace.Y))
        throw std::invalid_argument("the needle's place on the face must be a point");
    if (onFace == needlePosition_) return;
    needlePosition_ = onFace;
    wholeCell_ = true;
}

void GaugeCell::SetHubLocation(RectF onFace)
{
    if (!std::isfinite(onFace.Left) || !std::isfinite(onFace.Top) || !std::isfinite(onFace.Width) ||
        !std::isfinite(onFace.Height) || onFace.Width < 0.0 || onFace.Height < 0.0)
        throw std::invalid_argument("the hub's place on the face must be a rectangle");
    if (onFace == hubLocation_) return;
    hubLocation_ = onFace;
    wholeCell_ = true;
}

Turn GaugeCell::NeedleTurn() const
{
    if (!band_ || !dial_) return {};
    // Face positions are scaled before the cell's corner is added: a needle position at X 60 in a
    // half-size cell at 100 lands on 100 + 0.5 * 60 = 130.
    return Turn(band_->Needle, angle_, scale_,
        PointF{cellLeft_ + scale_ * needlePosition_.X, cellTop_ + scale_ * needlePosition_.Y});
}

Stretch GaugeCell::HubStretch() const
{
    if (!band_ || !dial_) return {};
    return Stretch(band_->Hub,
        RectF{cellLeft_ + scale_ * hubLocation_.Left, cellTop_ + scale_ * hubLocation_.Top, scale_ * hubLocation_.Width,
            scale_ * hubLocation_.Height},
        band_->HubStyle);
}

PixelRect GaugeCell::NeedleBox() const { return NeedleTurn().Box().Intersected(Cell()); }

PixelRect GaugeCell::HubBox() const { return HubStretch().Box().Intersected(Cell()); }

void GaugeCell::RefreshHalves()
{
    for (auto& part : parts_) {
        if (!part->HalfStale) continue;
        const PixelRect aroundArea{
            2 * part->HalfArea.Left, 2 * part->HalfArea.Top, part->Around.Width(), part->Around.Height()};
        // The dial goes down first and then the parts, this one included, so a half-size pixel on
        // the border of two parts mixes the current pixels of both.
        CopyOpaque(dial_->Full(), aroundArea, part->Around, 0, 0);
        for (const auto& other : parts_) {
            const PixelRect common = other->Area.Intersected(aroundArea);
            if (!common.IsEmpty())
                CopyOpaque(other->Full, common.Translated(-other->Area.Left, -other->Area.Top), part->Around,
                    common.Left - aroundArea.Left, common.Top - aroundArea.Top);
        }
        HalveInto(part->Around, part->Half, part->Half.Rect());
        part->HalfStale = false;
    }
}

// area is in target pixels and must lie inside the cell; left and top say where its corner goes in
// picture. At half size two neighbouring parts may share a pixel, but RefreshHalves gives both the
// same mix there, so the order of copying does not matter.
void GaugeCell::DrawFace(Picture& picture, const PixelRect& area, int left, int top) const
{
    const bool half = scale_ != 1.0;
    const Picture& face = half ? dial_->Half() : dial_->Full();
    CopyOpaque(face, area.Translated(-cellLeft_, -cellTop_), picture, left, top);
    for (const auto& part : parts_) {
        const PixelRect shown = (half ? part->HalfArea : part->Area).Translated(cellLeft_, cellTop_);
        const PixelRect common = shown.Intersected(area);
        if (!common.IsEmpty())
            CopyOpaque(half ? part->Half : part->Full, common.Translated(-shown.Left, -shown.Top), picture,
                left + common.Left - area.Left, top + common.Top - area.Top);
    }
}

void GaugeCell::Cover(const Turn& needle, const PixelRect& cell, NeedleCover& cover) const
{
    // Only the cell's rows: nothing is drawn past it.
    cover.Top = std::max(needle.Box().Top, cell.Top);
    // A needle wholly above or below the cell would give a negative count; 0 leaves the cover
    // empty.
    cover.Rows = std::max(std::min(needle.Box().Bottom(), cell.Bottom()) - cover.Top, 0);
    // Within the room reserved for a cell's rows: no allocation.
    cover.Left.resize(static_cast<std::size_t>(cover.Rows));
    cover.Right.resize(static_cast<std::size_t>(cover.Rows));
    // Entry i of Left and Right belongs to row Top + i. Only rows are cut to the cell here, not
    // columns.
    needle.RowCovers(cover.Top, cover.Top + cover.Rows, cover.Left.data(), cover.Right.data());
}

// originLeft and originTop are the target position of the picture's own pixel 0, 0. The face is
// copied rather than blended, which wipes the old needle and hub before the new ones are blended
// on top; another order would leave traces or hide them.
void GaugeCell::DrawSpans(Picture& picture, int originLeft, int originTop) const
{
    for (const RowSpan& s : spans_.All()) DrawFace(picture, s.Rect(), s.Left - originLeft, s.Y - originTop);
    if (!band_) return;
    // The needle is sampled only where it can show: the spans cut to its outline, a batch at a time.
    RowSpan runs[64];
    int count = 0;
    for (const RowSpan& s : spans_.All())
        for (int y = std::max(s.Y, cover_.Top); y < std::min(s.Y + s.Height, cover_.Top + cover_.Rows); ++y) {
            const auto i = static_cast<std::size_t>(y - cover_.Top);
            // A span from 10 to 40 over an outline from 25 to 60 leaves 25 to 40 to sample.
            const int left = std::max(s.Left, cover_.Left[i]);
            const int right = std::min(s.Right, cover_.Right[i]);
            if (left >= right) continue;
            runs[count++] = RowSpan{y, left, right};
            if (count == static_cast<int>(std::size(runs))) {
                turn_.DrawSpans(picture, runs, originLeft, originTop);
                count = 0;
            }
        }
    turn_.DrawSpans(picture, std::span<const RowSpan>(runs, static_cast<std::size_t>(count)), originLeft, originTop);
    for (const RowSpan& s : spans_.All()) DrawHub(picture, s.Rect(), originLeft, originTop);
}

void GaugeCell::TakeHub()
{
    hubSampled_ = false;
    hubBox_ = {};
    if (!band_ || !dial_) return;
    const Stretch hub = HubStretch();
    hubBox_ = hub.Box();
    // A plain hub needs no resampling, so DrawHub blends straight from the band's own picture.
    if (hub.IsPlain() || hubBox_.IsEmpty()) return;
    // The same size again, as a colour band changes, takes no allocation.
    if (hubSamples_.Width() != hubBox_.Width || hubSamples_.Height() != hubBox_.Height)
        hubSamples_ = Picture(hubBox_.Width, hubBox_.Height);
    else
        hubSamples_.Fill(0);
    // Drawn over nothing, a sample is itself: blended over the target later, faded then, it
    // gives what drawing it there would.
    LayerStyle unfaded = band_->HubStyle;
    // DrawHub applies the fade when it blends. Fading here as well would count it twice: 128 would
    // act like about 64.
    unfaded.MasterAlpha = 255;
    Stretch(band_->Hub, hub.Location(), unfaded).Draw(hubSamples_, hubBox_, hubBox_.Left, hubBox_.Top);
    hubSampled_ = true;
}

void GaugeCell::DrawHub(Picture& picture, const PixelRect& area, int originLeft, int originTop) const
{
    const PixelRect common = area.Intersected(hubBox_);
    if (!band_ || common.IsEmpty()) return;
    BlendOver(hubSampled_ ? hubSamples_ : band_->Hub, common.Translated(-hubBox_.Left, -hubBox_.Top), picture,
        common.Left - originLeft, common.Top - originTop, band_->HubStyle.MasterAlpha);
}

// Fills spans_ with what must be repainted inside shownArea. The result is true only when the
// whole cell was taken; false covers both a partial change and none, so callers look at spans_ to
// tell them apart.
bool GaugeCell::TakeChanges(const PixelRect& shownArea)
{
    spans_.Clear();
    // A steady gauge, most of them most frames, costs no turn worked out.
    bool partChanged = false;
    for (const auto& part : parts_) partChanged = partChanged || part->Changed;
    const bool needleChanged = band_ != drawnBand_ || angle_ != drawnAngle_;
    if (!wholeCell_ && !partChanged && !needleChanged) return false;
    const PixelRect cell = Cell();
    if (scale_ != 1.0) RefreshHalves();
    // A face part drawn on alone leaves the needle's cover as it was: no turn worked out for it.
    if (needleChanged || wholeCell_) {
        // The outline last drawn moves to drawnCover_, and its old storage is refilled with the
        // new one. When the whole cell is repainted, the old outline is not needed.
        if (!wholeCell_) std::swap(cover_, drawnCover_);
        turn_ = NeedleTurn();
        Cover(turn_, cell, cover_);
    }
    if (band_ != drawnBand_ || wholeCell_) TakeHub();
    const PixelRect shown = cell.Intersected(shownArea);
    // Kept aside because wholeCell_ is cleared before the return.
    const bool whole = wholeCell_;
    if (whole) {
        spans_.AddRect(shown);
    } else {
        // What changed apart from the needle: a handful of rectangles (the hub in a new colour,
        // face parts drawn on), taken in whole.
        PixelRect areas[16];
        int count = 0;
        PixelRect rows;
        const auto add = [&](const PixelRect& r) {
            const PixelRect onShown = r.Intersected(shown);
            if (onShown.IsEmpty()) return;
            rows = rows.United(onShown);
            // Past 16 areas the last one grows, which may repaint more than needed but misses
            // nothing.
            if (count < static_cast<int>(std::size(areas)))
                areas[count++] = onShown;
            else
                areas[count - 1] = areas[count - 1].United(onShown);
        };
        if (band_ != drawnBand_) add(hubBox_);
        for (const auto& part : parts_)
            if (part->Changed) add((scale_ == 1.0 ? part->Area : part->HalfArea).Translated(cellLeft_, cellTop_));
        if (needleChanged) {
            // The rows of both outlines are needed, the old to wipe and the new to draw: rows 20
            // to 49 and 30 to 69 together give 20 to 69.
            const int top = std::min(drawnCover_.Top, cover_.Top);
            const int bottom = std::max(drawnCover_.Top + drawnCover_.Rows, cover_.Top + cover_.Rows);
            rows = rows.United(PixelRect{shown.Left, top, shown.Width, bottom - top}.Intersected(shown));
        }
        // The needle changes the pixels its old or its new outline holds, and no others; a band
        // of rows takes what any of its rows needs, and one outline's rows in a band, which
        // overlap one another, as one run.
        RowUnion band;
        // Bands start at the first changed row, not at multiples of 8: rows 5 to 24 make bands at
        // 5, 13 and 21, the last 4 rows high.
        for (int top = rows.Top; top < rows.Bottom(); top += BandRows) {
            const int bottom = std::min(top + BandRows, rows.Bottom());
            for (const NeedleCover* cover : {&drawnCover_, &cover_}) {
                if (!needleChanged) break;
                // Rows holding 10 to 14 and 12 to 18 widen this to one run, 10 to 18. With no
                // pixel of the outline in the band, left stays greater than right.
                int left = INT_MAX, right = INT_MIN;
                const int first = std::max(top, cover->Top), last = std::min(bottom, cover->Top + cover->Rows);
                for (int y = first; y < last; ++y) {
                    const auto i = static_cast<std::size_t>(y - cover->Top);
                    if (cover->Left[i] < cover->Right[i])
                        left = std::min(left, cover->Left[i]), right = std::max(right, cover->Right[i]);
                }
                band.Add(left, right);
            }
            // An area that touches the band in a single row still takes its columns for the band's
            // full height.
            for (int i = 0; i < count; ++i)
                if (areas[i].Top < bottom && areas[i].Bottom() > top) band.Add(areas[i].Left, areas[i].Right());
            band.TakeInto(spans_, top, shown.Left, shown.Right(), bottom - top);
        }
    }
    // From here on everything counts as drawn, so the spans must be painted before the next call
    // clears them.
    wholeCell_ = false;
    drawnBand_ = band_;
    drawnAngle_ = angle_;
    for (auto& part : parts_) part->Changed = false;
    if (!spans_.IsEmpty()) {
        ++drawCount_;
        drawnPixels_ += spans_.Area();
    }
    return whole;
}

void GaugeCell::Render(Picture& target, ChangedRects* changed)
{
    if (!dial_) return;
    // The target still holds the last frame, so whether the whole cell was taken makes no
    // difference here.
    TakeChanges(target.Rect());
    if (spans_.IsEmpty()) return;
    DrawSpans(target, 0, 0);
    if (changed) changed->Add(spans_.Bounds());
}

void GaugeCell::RenderPieces(const PixelRect& targetArea, PieceRoom& room, ChangedRects* changed)
{
    if (!dial_) return;
    const bool whole = TakeChanges(targetArea);
    if (spans_.IsEmpty()) return;
    const PixelRect area = spans_.Bounds();
    // The piece holds only area, so its corner is the origin for drawing. A whole cell is one
    // solid rectangle, and its spans are not listed.
    DrawSpans(room.PieceFor(area, whole ? std::span<const RowSpan>() : spans_.All()), area.Left, area.Top);
    if (changed) changed->Add(area);
}
