#pragma once
// The gadget's settings storage on Windows: the settings file in the user's documents folder,
// <documents>\<site word>\Sorvane\sorvane.ini.
#include <functional>
#include <optional>
#include <string>

#include "behaviour/SystemPorts.h"
#include "settings/SettingsFile.h"
#include "windows/WindowsFiles.h"

// The user's documents folder (CSIDL_PERSONAL), or empty when it cannot be determined.
std::wstring DocumentsFolder();

class SettingsFolderStorage : public SettingsStorage {
public:
    explicit SettingsFolderStorage(std::function<std::wstring()> documentsFolder = DocumentsFolder);
    // The settings file holds on to this storage's own file port.
    SettingsFolderStorage(const SettingsFolderStorage&) = delete;
    SettingsFolderStorage& operator=(const SettingsFolderStorage&) = delete;

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

    const SettingsFile& File() const { return file_; }

private:
    std::function<std::wstring()> documentsFolder_;
    WindowsFiles files_;
    SettingsFile file_{files_};
};
