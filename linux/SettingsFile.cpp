#include "linux/SettingsFile.h"

#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "app/Product.h"
#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"

namespace {

std::string SystemText(int error) { return std::strerror(error); }

// Creates each missing folder along the path. Windows always has a documents folder; an XDG
// one may be configured but not yet exist, and the settings folder is made inside it all the same.
void MakeFolders(const std::string& folder)
{
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            struct stat st {};
            if (::stat(part.c_str(), &st) != 0) ::mkdir(part.c_str(), 0777);
        }
    }
}

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { if (fd_ >= 0) ::close(fd_); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release() { const int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

std::string UniqueSuffix()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> pick(0, 35);
    std::string suffix = ".";
    for (int i = 0; i < 10; ++i) suffix += digits[pick(generator)];
    return suffix;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

bool SettingsFile::PrepareSettingsFolder(const std::string& documentsFolder)
{
    SettingsFolder.clear();
    if (documentsFolder.empty()) return false;
    std::string folder = documentsFolder;
    if (folder.back() != '/') folder += '/';
    folder += SiteWord();
    folder += '/';
    folder += ProductName;
    MakeFolders(folder);
    SettingsFolder = folder + '/';
    return true;
}

std::string SettingsFile::SettingsFilePath() const { return SettingsFolder + SettingsFileName; }

void SettingsFile::LoadSettings(GaugeSettings& settings) const
{
    settings = GaugeSettings{};
    // Opened for reading only: a file the user made read-only holds settings all the same (the
    // save replaces the file by name and never writes into it). Non-blocking so that a special
    // file put in its place cannot hang the start.
    UniqueFd fd(::open(SettingsFilePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() >= 0) {
        struct stat st {};
        if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(SettingsFileSize)) {
            SettingsBytes bytes{};
            std::size_t got = 0;
            while (got < bytes.size()) {
                const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            DecodeSettingsPrefix(std::span<const std::uint8_t>(bytes.data(), got), settings);
        }
    }
    ValidateSettings(settings);
}

void SettingsFile::SaveSettings(const GaugeSettings& settings) const
{
    const std::string target = SettingsFilePath();
    std::string temporary;
    int fd = -1;
    // O_EXCL with O_NOFOLLOW: the temporary is always a new file of our own, never something
    // a link points at.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = target + UniqueSuffix();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw SettingsError("Cannot create file \"" + target + "\". " + SystemText(errno));

    UniqueFd file(fd);
    const SettingsBytes bytes = EncodeSettings(settings);
    auto fail = [&](const std::string& what) {
        const int error = errno;
        ::close(file.release());
        ::unlink(temporary.c_str());
        throw SettingsError(what + " \"" + target + "\". " + SystemText(error));
    };
    if (!WriteAll(file.get(), bytes.data(), bytes.size())) fail("Cannot write file");
    if (::fsync(file.get()) != 0) fail("Cannot write file");
    if (::close(file.release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw SettingsError("Cannot write file \"" + target + "\". " + SystemText(error));
    }
    // rename replaces a link in the file's place rather than writing where it points.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw SettingsError("Cannot create file \"" + target + "\". " + SystemText(error));
    }
    // Make the new name itself durable; the data already is, so a failure here changes nothing.
    UniqueFd folder(::open(SettingsFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
}

SettingsFolderStorage::SettingsFolderStorage(std::function<std::string()> documentsFolder)
    : documentsFolder_(std::move(documentsFolder))
{
}

std::optional<std::string> SettingsFolderStorage::Prepare()
{
    const std::string documents = documentsFolder_();
    if (!file_.PrepareSettingsFolder(documents))
        return std::string("Sorvane keeps its settings in your documents folder, but no documents "
                           "folder is known for you (XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs).");
    // The folder was made if it was missing; one that still is not there cannot be made.
    struct stat st {};
    const int error = ::stat(documents.c_str(), &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? 0 : ENOTDIR);
    if (error != 0) {
        file_.SettingsFolder.clear();
        return "Sorvane keeps its settings in your documents folder, but the folder " + documents +
               " cannot be made: " + SystemText(error) + ".";
    }
    return std::nullopt;
}

void SettingsFolderStorage::Load(GaugeSettings& settings)
{
    file_.LoadSettings(settings);
}

void SettingsFolderStorage::Save(const GaugeSettings& settings)
{
    file_.SaveSettings(settings);
}
