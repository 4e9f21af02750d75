#pragma once
// The user's documents folder on Windows, and the settings file kept in it.
#include <functional>
#include <memory>
#include <string>

#include "settings/SettingsFolderStorage.h"

// CSIDL_PERSONAL, or empty when it cannot be determined.
std::wstring DocumentsFolder();

// The settings file in the documents folder the function names (the user's unless a test says
// otherwise), through Win32 calls. Only a folder the system does not know ends the program; one
// that cannot be made shows at the first save.
std::unique_ptr<SettingsFolderStorage> DocumentsSettingsStorage(
    std::function<std::wstring()> documentsFolder = DocumentsFolder);
