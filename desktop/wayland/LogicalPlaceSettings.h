#pragma once
// The settings file keeps the window's place in the desktop's logical coordinates, while the core
// reads and records it in its own pixels (logical times the scale of the output holding the
// window). Between the two stands this storage: it hands the core the place in the core's pixels
// at the scale the window starts at, and writes the logical place whatever the scale at the time.
// At scale 1 it changes nothing, so the file holds what the X11 path writes.
#include <functional>
#include <memory>

#include "settings/SettingsStorage.h"

class LogicalPlaceSettings final : public SettingsStorage {
public:
    // startScale: told the saved logical place as loaded (-1, -1 when none was saved), gives the
    // scale the window starts at (that of the output the place lies on). currentScale: the scale
    // the core's pixels are at now.
    LogicalPlaceSettings(std::shared_ptr<SettingsStorage> file, std::function<double(int left, int top)> startScale,
        std::function<double()> currentScale);

    std::optional<std::string> Prepare() override { return file_->Prepare(); }
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

private:
    std::shared_ptr<SettingsStorage> file_;
    std::function<double(int, int)> startScale_;
    std::function<double()> currentScale_;
};
