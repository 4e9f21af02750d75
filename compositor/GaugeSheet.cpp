/*
 * Draws a set of gauges onto one surface, either a picture held here or pieces taken from a
 * PieceRoom, and reports which rectangles changed. The setters draw nothing: a change that affects
 * the whole surface sets wholeTarget, which the next Render or RenderPieces picks up through
 * NeedsWholeTarget. Both clear the caller's list first, so it describes that call alone.
 */
#include "compositor/GaugeSheet.h"

#include <stdexcept>
#include <string>
#include <utility>

GaugeSheet::GaugeSheet(int capacity)
{
    if (capacity < 0)
        throw std::invalid_argument("a gauge sheet cannot hold " + std::to_string(capacity) + " gauges");
    // Both vectors share one index: drawnCells[i] is the cell gauge i had at the last full
    // repaint.
    gauges.resize(static_cast<std::size_t>(capacity));
    drawnCells.resize(static_cast<std::size_t>(capacity));
}

void GaugeSheet::SetTarget(Picture newTarget)
{
    target = std::move(newTarget);
    targetArea = target.Rect();
    wholeTarget = true;
}

void GaugeSheet::SetTargetSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a gauge sheet cannot be " + std::to_string(width) + " x " + std::to_string(height));
    // With the picture dropped, Render returns early and only RenderPieces can draw.
    target = Picture();
    targetArea = PixelRect{0, 0, width, height};
    wholeTarget = true;
}

void GaugeSheet::SetBackground(std::uint32_t colour)
{
    if (colour == background)
        return;
    background = colour;
    wholeTarget = true;
}

GaugeCompositor& GaugeSheet::Gauge(int index)
{
    return const_cast<GaugeCompositor&>(std::as_const(*this).Gauge(index));
}

const GaugeCompositor& GaugeSheet::Gauge(int index) const
{
    // The limit is the capacity, not shownCount, so a gauge can be reached before it is shown.
    if (index < 0 || index >= Capacity())
        throw std::out_of_range("gauge " + std::to_string(index) + " is not on a sheet of " + std::to_string(Capacity()));
    return gauges[static_cast<std::size_t>(index)];
}

void GaugeSheet::SetShownCount(int count)
{
    if (count < 0 || count > Capacity())
        throw std::out_of_range("a sheet of " + std::to_string(Capacity()) + " gauges cannot show " + std::to_string(count));
    if (count == shownCount)
        return;
    shownCount = count;
    // Going from 5 shown to 3, gauges 3 and 4 are no longer drawn, so it takes a background fill
    // to remove their faces.
    wholeTarget = true;
}

bool GaugeSheet::NeedsWholeTarget()
{
    // A gauge that moved leaves its old place showing its old face, so the sheet starts over.
    for (int i = 0; i < shownCount; ++i)
        if (gauges[static_cast<std::size_t>(i)].Cell() != drawnCells[static_cast<std::size_t>(i)])
            wholeTarget = true;
    if (!wholeTarget)
        return false;
    // The request is used up here, so a caller that gets true must repaint everything in the same
    // pass.
    wholeTarget = false;
    for (int i = 0; i < shownCount; ++i) {
        gauges[static_cast<std::size_t>(i)].Invalidate();
        drawnCells[static_cast<std::size_t>(i)] = gauges[static_cast<std::size_t>(i)].Cell();
    }
    return true;
}

void GaugeSheet::Render(ChangedRects& changed)
{
    changed.Clear();
    if (target.IsNull())
        return;
    if (NeedsWholeTarget()) {
        target.Fill(background);
        for (int i = 0; i < shownCount; ++i)
            gauges[static_cast<std::size_t>(i)].Render(target, nullptr);
        // The full rectangle covers whatever the gauges drew, hence the null list above.
        changed.Add(target.Rect());
        return;
    }
    for (int i = 0; i < shownCount; ++i)
        gauges[static_cast<std::size_t>(i)].Render(target, &changed);
}

void GaugeSheet::RenderPieces(PieceRoom& room, ChangedRects& changed)
{
    changed.Clear();
    if (targetArea.IsEmpty())
        return;
    if (NeedsWholeTarget()) {
        room.Fill(targetArea, background);
        changed.Add(targetArea);
    }
    for (int i = 0; i < shownCount; ++i)
        gauges[static_cast<std::size_t>(i)].RenderPieces(targetArea, room, &changed);
}
