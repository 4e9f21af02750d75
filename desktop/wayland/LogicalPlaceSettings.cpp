/*
 * Wraps another settings storage and converts only the window's place, multiplying by the scale on
 * Load and going back to logical on Save. The two use different scales, the starting one and the
 * current one.
 */
#include "desktop/wayland/LogicalPlaceSettings.h"

#include "linux/wayland/PixelSpace.h"

namespace {

// The file's mark of a place never saved, which no conversion may touch.
bool IsSaved(const GaugeSettings& settings) { return settings.WindowLeft != -1 || settings.WindowTop != -1; }

}  // namespace

LogicalPlaceSettings::LogicalPlaceSettings(std::shared_ptr<SettingsStorage> file,
    std::function<double(int, int)> startScale, std::function<double()> currentScale)
    : file_(std::move(file)), startScale_(std::move(startScale)), currentScale_(std::move(currentScale))
{
}

void LogicalPlaceSettings::Load(GaugeSettings& settings)
{
    file_->Load(settings);
    const double scale = startScale_(settings.WindowLeft, settings.WindowTop);
    // Converting the mark would destroy it: at scale 2, -1 would become -2 and pass for a saved
    // place.
    if (!IsSaved(settings)) return;
    settings.WindowLeft = ToCorePixels(settings.WindowLeft, scale);
    settings.WindowTop = ToCorePixels(settings.WindowTop, scale);
}

void LogicalPlaceSettings::Save(const GaugeSettings& settings)
{
    if (!IsSaved(settings)) {
        file_->Save(settings);
        return;
    }
    // Converted in a copy, so the caller's settings stay in core pixels.
    GaugeSettings logical = settings;
    const double scale = currentScale_();
    logical.WindowLeft = ToLogical(settings.WindowLeft, scale);
    logical.WindowTop = ToLogical(settings.WindowTop, scale);
    file_->Save(logical);
}
