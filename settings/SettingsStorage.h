#pragma once
// Where the preferences are kept between runs, as the gadget sees it: SettingsFolderStorage on
// every platform, a fake in tests.
#include <optional>
#include <string>

#include "settings/GaugeSettings.h"

class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    // Finds or makes the settings folder. When there is no place for it, the text that tells the
    // user so, and the program must end.
    virtual std::optional<std::string> Prepare() = 0;
    // Defaults, then whatever the file holds that is valid. Never fails.
    virtual void Load(GaugeSettings& settings) = 0;
    // Replaces the file as a whole, or leaves the old one and throws std::exception saying why.
    virtual void Save(const GaugeSettings& settings) = 0;
};
