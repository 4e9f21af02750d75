/*
 * Draws a sheet of gauges and starts over with a full repaint only when something about the sheet
 * changed. A new target, size, background or count sets wholeTarget_, and the next drawing call
 * that has somewhere to draw clears it and repaints everything. Render draws into the picture held
 * here, while RenderPieces draws through a PieceRoom and needs only the target's area. Both report
 * the touched areas in changed, which they empty first.
 */
#include "compositor/CellCanvas.h"

#include <stdexcept>
#include <string>
#include <utility>

CellCanvas::CellCanvas(int capacity)
{
    // Checked before the cast, which would turn a negative number into a huge size.
    if (capacity < 0) throw std::invalid_argument("a gauge sheet cannot hold " + std::to_string(capacity) + " gauges");
    gauges_.resize(static_cast<std::size_t>(capacity));
    drawnCells_.resize(static_cast<std::size_t>(capacity));
}

void CellCanvas::SetTarget(Picture newTarget)
{
    target_ = std::move(newTarget);
    // Read from target_, since newTarget has been moved from.
    targetArea_ = target_.Rect();
    wholeTarget_ = true;
}

void CellCanvas::SetTargetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument(
            "a gauge sheet cannot be " + std::to_string(width) + " x " + std::to_string(height));
    // Without a picture Render draws nothing; RenderPieces works from targetArea_ alone.
    target_ = Picture();
    targetArea_ = PixelRect{0, 0, width, height};
    wholeTarget_ = true;
}

void CellCanvas::SetBackground(std::uint32_t colour)
{
    if (colour == background_) return;
    background_ = colour;
    wholeTarget_ = true;
}

GaugeCell& CellCanvas::Gauge(int index) { return const_cast<GaugeCell&>(std::as_const(*this).Gauge(index)); }

const GaugeCell& CellCanvas::Gauge(int index) const
{
    if (index < 0 || index >= Capacity())
        throw std::out_of_range(
            "gauge " + std::to_string(index) + " is not on a sheet of " + std::to_string(Capacity()));
    return gauges_[static_cast<std::size_t>(index)];
}

void CellCanvas::SetShownCount(int count)
{
    if (count < 0 || count > Capacity())
        throw std::out_of_range(
            "a sheet of " + std::to_string(Capacity()) + " gauges cannot show " + std::to_string(count));
    if (count == shownCount_) return;
    shownCount_ = count;
    wholeTarget_ = true;
}

// More than a question: a true answer clears the flag and records the cells as drawn, so ask once
// per drawing and then repaint everything.
bool CellCanvas::NeedsWholeTarget()
{
    // A gauge that moved leaves its old place showing its old face, so the sheet starts over.
    for (int i = 0; i < shownCount_; ++i)
        if (gauges_[static_cast<std::size_t>(i)].Cell() != drawnCells_[static_cast<std::size_t>(i)])
            wholeTarget_ = true;
    if (!wholeTarget_) return false;
    wholeTarget_ = false;
    for (int i = 0; i < shownCount_; ++i) {
        // The background fill that follows wipes the old faces, so no gauge may count on what it
        // drew before.
        gauges_[static_cast<std::size_t>(i)].Invalidate();
        drawnCells_[static_cast<std::size_t>(i)] = gauges_[static_cast<std::size_t>(i)].Cell();
    }
    return true;
}

void CellCanvas::Render(ChangedRects& changed)
{
    changed.Clear();
    drewWholeTarget_ = false;
    // Returns with wholeTarget_ still set, so the full repaint waits until there is a target.
    if (target_.IsNull()) return;
    if (NeedsWholeTarget()) {
        drewWholeTarget_ = true;
        target_.Fill(background_);
        // No list is passed, since the whole target is added below.
        for (int i = 0; i < shownCount_; ++i) gauges_[static_cast<std::size_t>(i)].Render(target_, nullptr);
        changed.Add(target_.Rect());
        return;
    }
    for (int i = 0; i < shownCount_; ++i) gauges_[static_cast<std::size_t>(i)].Render(target_, &changed);
}

void CellCanvas::RenderPieces(PieceRoom& room, ChangedRects& changed)
{
    changed.Clear();
    drewWholeTarget_ = false;
    if (targetArea_.IsEmpty()) return;
    if (NeedsWholeTarget()) {
        drewWholeTarget_ = true;
        room.Fill(targetArea_, background_);
        changed.Add(targetArea_);
    }
    for (int i = 0; i < shownCount_; ++i)
        gauges_[static_cast<std::size_t>(i)].RenderPieces(targetArea_, room, &changed);
}
