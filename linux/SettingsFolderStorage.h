#pragma once
// The gadget's settings storage on Linux: the settings file in the user's documents folder,
// <documents>/<site word>/Sorvane/sorvane.ini.
#include <functional>
#include <optional>
#include <string>

#include "behaviour/SystemPorts.h"
#include "linux/PosixFiles.h"
#include "settings/SettingsFile.h"

// The user's documents folder (one of the XDG user directories), or empty when it cannot be
// determined.
std::string DocumentsFolder();

// The settings file in the documents folder the given function names (the user's XDG documents
// folder unless a test says otherwise).
class SettingsFolderStorage : public SettingsStorage {
public:
    explicit SettingsFolderStorage(std::function<std::string()> documentsFolder = DocumentsFolder);
    // The settings file holds on to this storage's own file port.
    SettingsFolderStorage(const SettingsFolderStorage&) = delete;
    SettingsFolderStorage& operator=(const SettingsFolderStorage&) = delete;

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

    const SettingsFile& File() const { return file_; }

private:
    std::function<std::string()> documentsFolder_;
    PosixFiles files_;
    SettingsFile file_{files_};
};
