#pragma once
// The settings file: <documents>/<site word>/Sorvane/sorvane.ini, 19 bytes, read and replaced
// through a platform's FilePort.
#include <string>

#include "settings/FilePort.h"
#include "settings/FileReplace.h"
#include "settings/GaugeSettings.h"

// A failed save; what() names the file and gives the system's own account of it.
using SettingsError = FileReplaceError;

class SettingsFile {
public:
    // The port must outlive the settings file.
    explicit SettingsFile(FilePort& files) : files_(files) {}

    // Full path of the settings folder, ending in the separator; empty until prepared.
    std::string SettingsFolder;

    // Builds SettingsFolder under the given documents folder and creates the folders that are
    // missing (the documents folder too: an XDG one may be configured but not made yet). False,
    // with SettingsFolder empty, when the documents folder is unknown (empty). A folder that
    // cannot be created is not reported here: it shows at load and save.
    bool PrepareSettingsFolder(const std::string& documentsFolder);

    std::string SettingsFilePath() const;

    // Defaults, then the file's fields when it is a readable regular file of exactly 19 bytes
    // (those read before a read that stops part-way), then validation. Never reports: any
    // trouble leaves defaults in the fields not read. A read-only file is read all the same:
    // the save replaces the file by name and never writes into it.
    void LoadSettings(GaugeSettings& settings) const;

    // Replaces the file with the record's 19 bytes (ReplaceFile), so the file always holds either
    // the old or the new settings. Throws SettingsError ("Cannot create file" or "Cannot write
    // file", the path in quotes, then the system's words), leaving no new file behind.
    void SaveSettings(const GaugeSettings& settings) const;

private:
    FilePort& files_;
};
