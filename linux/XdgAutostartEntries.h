#pragma once
// Where Auto Run writes on Linux, by the XDG autostart rules; <name> is the entry's name:
// - this user's entry: $XDG_CONFIG_HOME/autostart/<name>.desktop (~/.config/autostart when that
//   is unset or relative), the folder made with mode 0700 when missing;
// - a system-wide entry: <folder>/autostart/<name>.desktop for each absolute folder of
//   $XDG_CONFIG_DIRS (/etc/xdg when none is set), the first folder holding the file deciding.
//   It is the system's: read, never written or deleted;
// - hiding the system-wide entry for this user: this user's entry written with Hidden=true.
//   Any file of this user's of that name stands in for the system-wide one.
// An entry is written as a whole new file renamed over the old one, through the file port's
// replace (settings/FileReplace.h).
#include <filesystem>
#include <string>
#include <vector>

#include "interaction/StartEntries.h"
#include "linux/PosixFiles.h"

class XdgAutostartEntries : public StartEntries {
public:
    // The folders from the environment. Throws std::invalid_argument for a name that cannot be a
    // file name and an entry's Name value.
    explicit XdgAutostartEntries(std::string name);
    XdgAutostartEntries(
        std::string name, std::filesystem::path userFolder, std::vector<std::filesystem::path> systemFolders);

    static std::filesystem::path UserAutostartFolder();
    // Most important first.
    static std::vector<std::filesystem::path> SystemAutostartFolders();

    bool CanHideSystemWide() const override { return true; }
    std::string Program(EntryPlace place) override;
    // Both refuse the system-wide place.
    void Write(EntryPlace place, const std::string& program) override;
    bool Remove(EntryPlace place) override;
    void HideSystemWide(const std::string& program) override;

private:
    std::filesystem::path UserEntryPath() const;
    void ReplaceUserEntry(const std::string& entry);

    std::string name_;
    std::string fileName_;
    std::filesystem::path userFolder_;
    std::vector<std::filesystem::path> systemFolders_;
    PosixFiles files_;
};
