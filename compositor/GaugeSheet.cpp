#include "compositor/GaugeSheet.h"

#include <stdexcept>
#include <string>
#include <utility>

GaugeSheet::GaugeSheet(int capacity)
{
    if (capacity < 0)
        throw std::invalid_argument("a gauge sheet cannot hold " + std::to_string(capacity) + " gauges");
    gauges.resize(static_cast<std::size_t>(capacity));
    drawnCells.resize(static_cast<std::size_t>(capacity));
}

void GaugeSheet::SetTarget(Picture newTarget)
{
    target = std::move(newTarget);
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
    wholeTarget = true;
}

void GaugeSheet::Render(ChangedRects& changed)
{
    changed.Clear();
    if (target.IsNull())
        return;
    // A gauge that moved leaves its old place showing its old face, so the sheet starts over.
    for (int i = 0; i < shownCount; ++i)
        if (gauges[static_cast<std::size_t>(i)].Cell() != drawnCells[static_cast<std::size_t>(i)])
            wholeTarget = true;
    if (wholeTarget) {
        target.Fill(background);
        for (int i = 0; i < shownCount; ++i) {
            GaugeCompositor& gauge = gauges[static_cast<std::size_t>(i)];
            gauge.Invalidate();
            gauge.Render(target, nullptr);
            drawnCells[static_cast<std::size_t>(i)] = gauge.Cell();
        }
        changed.Add(target.Rect());
        wholeTarget = false;
        return;
    }
    for (int i = 0; i < shownCount; ++i)
        gauges[static_cast<std::size_t>(i)].Render(target, &changed);
}
