#pragma once
// The user's documents folder on Linux, and the settings file kept in it.
#include <functional>
#include <memory>
#include <string>

#include "settings/SettingsFolderStorage.h"

// One of the XDG user directories, or empty when it cannot be determined.
std::string DocumentsFolder();

// The settings file in the documents folder the function names (the user's unless a test says
// otherwise), through POSIX calls. A folder that is unknown or cannot be made is explained.
std::unique_ptr<SettingsFolderStorage> DocumentsSettingsStorage(
    std::function<std::string()> documentsFolder = DocumentsFolder);
