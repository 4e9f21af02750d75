/*
 * Locates the settings file and moves the record between memory and disk through the port.
 * PrepareSettingsFolder has to come first, since load and save both build their path from
 * SettingsFolder; while that is empty, the path is the bare file name.
 */
#include "settings/SettingsFile.h"

#include "app/Product.h"
#include "app/SiteAddress.h"
#include "settings/FileReplace.h"
#include "settings/SettingsCodec.h"

bool SettingsFile::PrepareSettingsFolder(const std::string& documentsFolder)
{
    SettingsFolder.clear();
    if (documentsFolder.empty()) return false;
    const char separator = files_.Separator();
    std::string folder = documentsFolder;
    if (folder.back() != separator) folder += separator;
    folder += SiteWord();
    folder += separator;
    folder += ProductName;
    files_.MakeFolders(folder);
    SettingsFolder = folder + separator;
    return true;
}

std::string SettingsFile::SettingsFilePath() const { return SettingsFolder + SettingsFileName; }

void SettingsFile::LoadSettings(GaugeSettings& settings) const
{
    settings = GaugeSettings{};
    // A file of the right size may still deliver fewer bytes; the prefix decode then leaves the
    // defaults set above in the remaining fields.
    const FileContent file = files_.ReadFile(SettingsFilePath(), SettingsFileSize);
    // Any other size reads nothing: the bytes of another format would only look like settings.
    if (file.Regular && file.Size == SettingsFileSize) DecodeSettingsPrefix(file.Bytes, settings);
    ValidateSettings(settings);
}

void SettingsFile::SaveSettings(const GaugeSettings& settings) const
{
    ReplaceFile(files_, SettingsFolder, SettingsFilePath(), EncodeSettings(settings));
}
