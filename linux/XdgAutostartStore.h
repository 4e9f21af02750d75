#pragma once
// Start entries as XDG autostart desktop files: the user's own in $XDG_CONFIG_HOME/autostart,
// the machine-wide ones in /etc/xdg/autostart. Only the plain Run key path has a counterpart;
// every other key path is a missing key.
#include "interaction/RunEntryStore.h"

#include <filesystem>

class XdgAutostartStore : public RunEntryStore {
public:
    static constexpr const char* DefaultSystemFolder = "/etc/xdg/autostart";

    // The user's folder from the environment, as the XDG base directory rules give it.
    explicit XdgAutostartStore(std::filesystem::path systemFolder = DefaultSystemFolder);
    XdgAutostartStore(std::filesystem::path userFolder, std::filesystem::path systemFolder);

    // $XDG_CONFIG_HOME/autostart when that is set to an absolute path, else ~/.config/autostart.
    static std::filesystem::path UserAutostartFolder();

    const std::filesystem::path& Folder(RegistryLocation location) const;

    std::string ReadString(RegistryLocation location, const std::string& keyPath,
                           const std::string& name) override;
    void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) override;

private:
    std::filesystem::path EntryPath(RegistryLocation location, const std::string& name) const;

    std::filesystem::path UserFolder;
    std::filesystem::path SystemFolder;
};
