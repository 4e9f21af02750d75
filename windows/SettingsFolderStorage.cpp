/*
 * Finds the documents folder through the shell and passes preparing, loading and saving on to a
 * settings file that works through the Windows file port. Prepare comes first, as it gives that
 * file its folder.
 */
#include "windows/SettingsFolderStorage.h"

#include "windows/Win32.h"
#include <shlobj.h>

#include <utility>

#include "windows/WideText.h"

std::wstring DocumentsFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const HRESULT result = ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, buffer);
    // S_FALSE: the folder is known but does not exist yet; it is made with the settings folder.
    if (FAILED(result)) return {};
    return buffer;
}

SettingsFolderStorage::SettingsFolderStorage(std::function<std::wstring()> documentsFolder)
    : documentsFolder_(std::move(documentsFolder))
{
}

std::optional<std::string> SettingsFolderStorage::Prepare()
{
    // The file port takes UTF-8 paths, hence Narrow, which throws std::invalid_argument for a
    // folder name that is not valid UTF-16.
    if (file_.PrepareSettingsFolder(Narrow(documentsFolder_()))) return std::nullopt;
    return std::string("Please run the program under Vista, 7 or 8!");
}

void SettingsFolderStorage::Load(GaugeSettings& settings)
{
    file_.LoadSettings(settings);
}

void SettingsFolderStorage::Save(const GaugeSettings& settings)
{
    file_.SaveSettings(settings);
}
