/*
 * Connects a documents folder lookup to the settings file and turns a folder failure into a text
 * for the caller. Prepare returns nothing on success; Load and Save use the folder it set, so it
 * runs before them.
 */
#include "settings/SettingsFolderStorage.h"

#include <utility>

SettingsFolderStorage::SettingsFolderStorage(
    std::unique_ptr<FilePort> files, std::function<std::string()> documentsFolder, NoSettingsFolderTexts texts)
    : files_(std::move(files)), documentsFolder_(std::move(documentsFolder)), texts_(std::move(texts))
{
}

std::optional<std::string> SettingsFolderStorage::Prepare()
{
    const std::string documents = documentsFolder_();
    if (!file_.PrepareSettingsFolder(documents)) return texts_.NoDocumentsFolder;
    if (!texts_.UnmadeDocumentsFolder) return std::nullopt;
    // The folder was made if it was missing; one that still is not there cannot be made.
    if (const std::optional<std::string> why = files_->NotAFolder(documents)) {
        // PrepareSettingsFolder has already set the path, so it is cleared here to leave the same
        // empty state as an unknown documents folder.
        file_.SettingsFolder.clear();
        return texts_.UnmadeDocumentsFolder(documents, *why);
    }
    return std::nullopt;
}

void SettingsFolderStorage::Load(GaugeSettings& settings) { file_.LoadSettings(settings); }

void SettingsFolderStorage::Save(const GaugeSettings& settings) { file_.SaveSettings(settings); }
