#pragma once
// The settings file kept in the user's documents folder,
// <documents>/<site word>/Sorvane/sorvane.ini, on any platform: the platform finds the documents
// folder, brings its file port and says in its own words when there is no folder to use.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "settings/FilePort.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStorage.h"

// What the user is told when the settings have no folder, and the program ends.
struct NoSettingsFolderTexts {
    // The platform knows no documents folder for the user.
    std::string NoDocumentsFolder;
    // A documents folder is known but none stands there after it was made: the folder and the
    // system's words give the text. Without it such a folder is not looked at, and it shows as
    // the settings file's failure at the first save.
    std::function<std::string(const std::string& folder, const std::string& why)> UnmadeDocumentsFolder;
};

class SettingsFolderStorage : public SettingsStorage {
public:
    // documentsFolder gives the user's documents folder in UTF-8, empty when it is unknown.
    SettingsFolderStorage(
        std::unique_ptr<FilePort> files, std::function<std::string()> documentsFolder, NoSettingsFolderTexts texts);
    // The settings file holds on to this storage's own file port.
    SettingsFolderStorage(const SettingsFolderStorage&) = delete;
    SettingsFolderStorage& operator=(const SettingsFolderStorage&) = delete;

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;

    const SettingsFile& File() const { return file_; }

private:
    std::unique_ptr<FilePort> files_;
    std::function<std::string()> documentsFolder_;
    NoSettingsFolderTexts texts_;
    SettingsFile file_{*files_};
};
