#include "linux/XdgAutostartEntries.h"

#include "interaction/DesktopEntry.h"
#include "settings/FileReplace.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <span>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// The XDG base directory rules ask for 0700 on folders they create; existing ones are left alone.
void MakeUserFolder(const fs::path& folder)
{
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("cannot create " + partial.string());
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw std::runtime_error("not a folder: " + folder.string());
}

// The program an entry file starts; empty when there is no such file, or it is no regular file,
// not an application entry, or hidden.
std::string ReadEntryProgram(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        ThrowErrno("cannot open " + path.string());
    }
    std::string text;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok ? ParseAutostartProgram(text) : std::string{};
}

}  // namespace

XdgAutostartEntries::XdgAutostartEntries(std::string name)
    : XdgAutostartEntries(std::move(name), UserAutostartFolder(), SystemAutostartFolders())
{
}

XdgAutostartEntries::XdgAutostartEntries(std::string name, fs::path userFolder, std::vector<fs::path> systemFolders)
    : name_(std::move(name)), userFolder_(std::move(userFolder)), systemFolders_(std::move(systemFolders))
{
    if (!IsValidEntryName(name_)) throw std::invalid_argument("not usable as an entry name: " + name_);
    fileName_ = name_ + ".desktop";
}

fs::path XdgAutostartEntries::UserAutostartFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return fs::path(config) / "autostart";
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    // No home at all leaves a relative path that the writes refuse rather than guess.
    return home.empty() ? fs::path{} : home / ".config" / "autostart";
}

std::vector<fs::path> XdgAutostartEntries::SystemAutostartFolders()
{
    std::vector<fs::path> folders;
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string_view rest = dirs ? dirs : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // Relative entries are to be ignored, as for XDG_CONFIG_HOME.
        if (!folder.empty() && folder.front() == '/') folders.push_back(fs::path(folder) / "autostart");
    }
    if (folders.empty()) folders.emplace_back("/etc/xdg/autostart");
    return folders;
}

fs::path XdgAutostartEntries::UserEntryPath() const
{
    if (!userFolder_.is_absolute()) throw std::runtime_error("no autostart folder is known");
    return userFolder_ / fileName_;
}

std::string XdgAutostartEntries::Program(EntryPlace place)
{
    if (place == EntryPlace::ThisUser) return ReadEntryProgram(UserEntryPath());
    // Whatever stands at this user's name, a hiding entry or any other, is the one the desktop uses.
    struct stat info {};
    if (userFolder_.is_absolute() && ::lstat((userFolder_ / fileName_).c_str(), &info) == 0) return {};
    for (const fs::path& folder : systemFolders_) {
        const fs::path path = folder / fileName_;
        if (::lstat(path.c_str(), &info) == 0) return ReadEntryProgram(path);
    }
    return {};
}

void XdgAutostartEntries::Write(EntryPlace place, const std::string& program)
{
    if (place == EntryPlace::SystemWide)
        throw std::runtime_error("the system-wide autostart entries belong to the system");
    ReplaceUserEntry(FormatAutostartEntry(name_, program));
}

void XdgAutostartEntries::HideSystemWide(const std::string& program)
{
    ReplaceUserEntry(FormatHidingAutostartEntry(name_, program));
}

void XdgAutostartEntries::ReplaceUserEntry(const std::string& entry)
{
    const fs::path path = UserEntryPath();
    // A fresh account often has no autostart folder yet.
    MakeUserFolder(path.parent_path());

    // A whole new file replaces the entry in one rename, as the settings file is replaced: a
    // reader never sees half an entry, and a symbolic link standing at the entry's name is
    // replaced, never written through.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry.data());
    ReplaceFile(files_, path.parent_path().string(), path.string(), std::span(bytes, entry.size()));
}

bool XdgAutostartEntries::Remove(EntryPlace place)
{
    if (place == EntryPlace::SystemWide)
        throw std::runtime_error("the system-wide autostart entries belong to the system");
    const fs::path path = UserEntryPath();
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    ThrowErrno("cannot delete " + path.string());
}
