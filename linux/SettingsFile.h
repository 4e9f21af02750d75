#pragma once
// The settings file in the user's documents folder: <documents>/<site word>/Sorvane/sorvane.ini.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "behaviour/SystemPorts.h"
#include "settings/GaugeSettings.h"

// A failed save; what() is the system's own account of it.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's documents folder, or empty when it cannot be determined.
std::string DocumentsFolder();

class SettingsFile {
public:
    // Full path of the settings folder, ending in '/'; empty until prepared.
    std::string SettingsFolder;

    // Builds SettingsFolder under the given documents folder and creates the folders that are
    // missing. False, with SettingsFolder empty, when the documents folder is unknown (empty).
    // A folder that cannot be created is not reported here: it shows at load and save.
    bool PrepareSettingsFolder(const std::string& documentsFolder);

    std::string SettingsFilePath() const;

    // Defaults, then the file's fields when it is a readable 19-byte file, then validation.
    // Never reports: any trouble leaves defaults in the fields not read.
    void LoadSettings(GaugeSettings& settings) const;

    // Replaces the file with the record's 19 bytes. The new bytes go to a fresh file beside it,
    // reach the disk, and only then take the old file's name, so the file always holds either
    // the old or the new settings. Throws SettingsError.
    void SaveSettings(const GaugeSettings& settings) const;
};

// The gadget's settings storage: the file above, in the documents folder the given function
// names (the user's XDG documents folder unless a test says otherwise).
class SettingsFolderStorage : public SettingsStorage {
public:
    explicit SettingsFolderStorage(std::function<std::string()> documentsFolder = DocumentsFolder);

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

    const SettingsFile& File() const { return file_; }

private:
    std::function<std::string()> documentsFolder_;
    SettingsFile file_;
};
