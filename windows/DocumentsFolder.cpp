#include "windows/DocumentsFolder.h"

#include "windows/Win32.h"
#include <shlobj.h>

#include <utility>

#include "windows/WideText.h"
#include "windows/WindowsFiles.h"

std::wstring DocumentsFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const HRESULT result = ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, buffer);
    // S_FALSE: the folder is known but does not exist yet; it is made with the settings folder.
    if (FAILED(result)) return {};
    return buffer;
}

std::unique_ptr<SettingsFolderStorage> DocumentsSettingsStorage(std::function<std::wstring()> documentsFolder)
{
    NoSettingsFolderTexts texts;
    texts.NoDocumentsFolder = "Please run the program under Vista, 7 or 8!";
    return std::make_unique<SettingsFolderStorage>(
        std::make_unique<WindowsFiles>(), [find = std::move(documentsFolder)] { return Narrow(find()); },
        std::move(texts));
}
