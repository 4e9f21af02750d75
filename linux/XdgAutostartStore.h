#pragma once
// Start entries as XDG autostart desktop files: the user's own in $XDG_CONFIG_HOME/autostart, the
// machine-wide ones in the autostart folder of each $XDG_CONFIG_DIRS folder (/etc/xdg/autostart
// when unset), where the first folder holding the entry decides. An entry of the user's stands in
// for a machine-wide one of the same file name; with Hidden=true it switches that one off. The
// machine-wide folders belong to the system: this store reads them and never writes or deletes
// there. Only the plain Run key path has a counterpart; every other key path is a missing key.
#include "interaction/RunEntryStore.h"

#include <filesystem>
#include <vector>

class XdgAutostartStore : public RunEntryStore {
public:
    // The folders from the environment, as the XDG base directory rules give them.
    XdgAutostartStore();
    XdgAutostartStore(std::filesystem::path userFolder, std::vector<std::filesystem::path> systemFolders);

    // $XDG_CONFIG_HOME/autostart when that is set to an absolute path, else ~/.config/autostart.
    static std::filesystem::path UserAutostartFolder();
    // <folder>/autostart for each absolute folder in $XDG_CONFIG_DIRS, most important first;
    // /etc/xdg/autostart when none is set.
    static std::vector<std::filesystem::path> SystemAutostartFolders();

    MachineWideEntries MachineWide() const override { return MachineWideEntries::HiddenForTheUser; }
    std::string ReadString(RegistryLocation location, const std::string& keyPath,
                           const std::string& name) override;
    // Refuse the machine-wide location.
    void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) override;
    void HideValue(const std::string& keyPath, const std::string& name, const std::string& text) override;

private:
    std::filesystem::path UserEntryPath(const std::string& name) const;
    void ReplaceUserEntry(const std::string& name, const std::string& entry);

    std::filesystem::path UserFolder;
    std::vector<std::filesystem::path> SystemFolders;
};
