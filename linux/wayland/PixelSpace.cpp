/*
 * Converts between logical coordinates and scaled pixels, and works out outputs, margins and
 * buffer scaling from plain numbers, with no state and no Wayland calls.
 */
#include "linux/wayland/PixelSpace.h"

#include <algorithm>
#include <cmath>

double QuarterStepScale(double scale)
{
    // Written as a negation so that NaN ends up at 1 too. Above 1 the nearest quarter is taken:
    // 1.3 gives 5.2, then 5, then 1.25.
    if (!(scale > 1.0)) return 1.0;
    return std::max(1.0, std::round(scale * 4.0) / 4.0);
}

double ScaleFromFractional(std::uint32_t scale120) { return QuarterStepScale(scale120 / 120.0); }

int ToCorePixels(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

int ToLogical(int corePixels, double scale) { return static_cast<int>(std::lround(corePixels / scale)); }

PixelRect ToCorePixels(const PixelRect& logical, double scale)
{
    const int left = ToCorePixels(logical.Left, scale);
    const int top = ToCorePixels(logical.Top, scale);
    // The size is the difference of rounded edges. At 1.25, neighbours 0 to 2 and 2 to 4 become 0
    // to 3 and 3 to 5; rounding widths alone would make both 3 and overlap them.
    return {left, top, ToCorePixels(logical.Right(), scale) - left, ToCorePixels(logical.Bottom(), scale) - top};
}

MonitorSet CoreMonitors(const std::vector<PixelRect>& outputs, double scale)
{
    MonitorSet monitors;
    for (const PixelRect& output : outputs) monitors.Areas.push_back(ToCorePixels(output, scale));
    monitors.Primary = 0;
    return monitors;
}

int OutputHolding(const std::vector<PixelRect>& outputs, const PixelRect& window)
{
    if (outputs.empty()) return -1;
    int best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const long long area = outputs[i].Intersected(window).Area();
        // Strictly greater, so a tie keeps the earlier output and no overlap leaves index 0.
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

SurfaceMargins MarginsFor(int placeLeft, int placeTop, const PixelRect& output)
{
    return {placeLeft - output.Left, placeTop - output.Top};
}

SurfaceScaling ScalingFor(int deviceWidth, int deviceHeight, double scale, bool viewporter)
{
    if (viewporter) {
        // Rounded up: a last device pixel is never cut off, at worst the compositor adds a fraction.
        return {static_cast<int>(std::ceil(deviceWidth / scale - 1e-9)),
            static_cast<int>(std::ceil(deviceHeight / scale - 1e-9)), 1, true};
    }
    const int whole = static_cast<int>(scale);
    // At scale 2, 300 by 200 becomes 150 by 100 logical; 301 by 200 does not divide and stays 301
    // by 200 at buffer scale 1.
    if (whole == scale && deviceWidth % whole == 0 && deviceHeight % whole == 0)
        return {deviceWidth / whole, deviceHeight / whole, whole, false};
    return {deviceWidth, deviceHeight, 1, false};
}
