#pragma once
// The settings file in the user's documents folder:
// <documents>\<site word>\Sorvane\sorvane.ini, 19 bytes.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "behaviour/SystemPorts.h"
#include "settings/GaugeSettings.h"

// A failed save; what() names the file and gives the system's own account of it.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's documents folder (CSIDL_PERSONAL), or empty when it cannot be determined.
std::wstring DocumentsFolder();

class SettingsFile {
public:
    // Full path of the settings folder, ending in a backslash; empty until prepared.
    std::wstring SettingsFolder;

    // Builds SettingsFolder under the documents folder and creates the folders that are missing.
    // False, with SettingsFolder empty, when the documents folder is unknown (empty). A folder
    // that cannot be created is not reported here: it shows at load and save.
    bool PrepareSettingsFolder(const std::wstring& documentsFolder);

    std::wstring SettingsFilePath() const;

    // Defaults, then the file's fields when it is a readable 19-byte file, then validation.
    // Never reports: any trouble leaves defaults in the fields not read. A read-only file is
    // read all the same.
    void LoadSettings(GaugeSettings& settings) const;

    // Replaces the file with the record's 19 bytes: they go to a new file beside it, reach the
    // disk, and only then take the old file's name, so the file always holds either the old or
    // the new settings. Throws SettingsError, leaving no new file behind.
    void SaveSettings(const GaugeSettings& settings) const;
};

class SettingsFolderStorage : public SettingsStorage {
public:
    explicit SettingsFolderStorage(std::function<std::wstring()> documentsFolder = DocumentsFolder);

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

    const SettingsFile& File() const { return file_; }

private:
    std::function<std::wstring()> documentsFolder_;
    SettingsFile file_;
};
