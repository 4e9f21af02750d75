#include "desktop/wayland/MenuPopupPlaces.h"

#include <algorithm>
#include <cmath>

namespace {

// A little under a whole pixel is that pixel: the ratio of a viewport is rarely exact.
constexpr double Slack = 1e-6;

int Floor(double value) { return static_cast<int>(std::floor(value + Slack)); }
int Ceil(double value) { return static_cast<int>(std::ceil(value - Slack)); }
int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PopupRatio RatioOf(int deviceWidth, int deviceHeight, const SurfaceScaling& scaling)
{
    if (scaling.LogicalWidth <= 0 || scaling.LogicalHeight <= 0) return {};
    return {static_cast<double>(deviceWidth) / scaling.LogicalWidth,
        static_cast<double>(deviceHeight) / scaling.LogicalHeight};
}

PopupPlace RootMenuPlace(PointF at)
{
    return {PixelRect{Floor(at.X), Floor(at.Y), 1, 1}, PopupPlace::Corner::TopLeft, 0, 0};
}

PopupPlace SubmenuPlace(const ChildPlace& child, PopupRatio parent, int parentLogicalWidth, int parentLogicalHeight)
{
    const PixelRect& row = child.ParentRow;
    const int left = std::clamp(Floor(row.Left / parent.X), 0, std::max(parentLogicalWidth - 1, 0));
    const int top = std::clamp(Floor(row.Top / parent.Y), 0, std::max(parentLogicalHeight - 1, 0));
    const int right = std::clamp(Ceil(row.Right() / parent.X), left + 1, std::max(parentLogicalWidth, left + 1));
    const int bottom = std::clamp(Ceil(row.Bottom() / parent.Y), top + 1, std::max(parentLogicalHeight, top + 1));
    // The offset from the anchor's top-right corner brings the submenu's corner to child's place;
    // flipped to the row's left, the compositor mirrors it, so the overlap stays an overlap.
    return {PixelRect{left, top, right - left, bottom - top}, PopupPlace::Corner::TopRight,
        Round(child.Left / parent.X) - right, Round(child.Top / parent.Y) - top};
}

MenuPixel MenuPixelAt(double x, double y, PopupRatio ratio) { return {Floor(x * ratio.X), Floor(y * ratio.Y)}; }
