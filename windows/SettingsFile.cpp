/*
 * Keeps the gauge settings in one small file below the documents folder. SettingsFolderStorage
 * hands its calls to a SettingsFile, whose folder has to be prepared first, because loading and
 * saving both build their path from it. Loading starts from defaults, lays the file's bytes over
 * them and validates the result without reporting trouble. Saving encodes the record into a
 * temporary file and renames that over the old one, and a failure on the way is thrown as
 * SettingsError.
 */
#include "windows/SettingsFile.h"

#include "windows/Win32.h"
#include <shlobj.h>

#include <atomic>
#include <cwchar>
#include <utility>

#include "app/Product.h"
#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"
#include "windows/WideText.h"

namespace {

// Owns one file handle and closes it once: Close marks the handle invalid, so the destructor does
// nothing after an explicit Close. The explicit call exists because its result matters when
// saving.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close()
    {
        if (!IsOpen()) return true;
        const bool closed = ::CloseHandle(handle_) != FALSE;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Creates each missing folder along the path, below its drive or share.
void MakeFolders(const std::wstring& folder)
{
    // Stops at each backslash and at the end of the path. For "C:\Users\Ann" the parts are "C:",
    // which is skipped, then "C:\Users", then the whole path, so a parent is made before its
    // child.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != L'\\') continue;
        const std::wstring part = folder.substr(0, at);
        if (part.size() <= 3 || part.back() == L':') continue;  // "C:", "C:\", a share's root
        if (::GetFileAttributesW(part.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateDirectoryW(part.c_str(), nullptr);
    }
}

// A name beside the file that no other save, of this process or another, is using.
std::wstring TemporaryNameFor(const std::wstring& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    wchar_t suffix[64];
    // The process id separates running processes and the counter separates saves within this one.
    // Process 4660 at tick 100000000 with the counter at 0 gives ".1234-5f5e100-0.tmp". The
    // longest suffix is 39 characters, so 64 are enough.
    std::swprintf(suffix, 64, L".%lx-%llx-%x.tmp", ::GetCurrentProcessId(),
                  static_cast<unsigned long long>(::GetTickCount64()), counter++ + attempt);
    return target + suffix;
}

[[noreturn]] void Fail(const char* what, const std::wstring& target, DWORD error)
{
    throw SettingsError(std::string(what) + " \"" + Narrow(target) + "\". " + SystemErrorText(error));
}

}  // namespace

std::wstring DocumentsFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const HRESULT result = ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, buffer);
    // S_FALSE: the folder is known but does not exist yet; it is made with the settings folder.
    if (FAILED(result)) return {};
    return buffer;
}

bool SettingsFile::PrepareSettingsFolder(const std::wstring& documentsFolder)
{
    SettingsFolder.clear();
    if (documentsFolder.empty()) return false;
    std::wstring folder = documentsFolder;
    if (folder.back() != L'\\') folder += L'\\';
    folder += Widen(SiteWord());
    folder += L'\\';
    folder += Widen(ProductName);
    MakeFolders(folder);
    SettingsFolder = folder + L'\\';
    return true;
}

// Meaningful only once the folder is prepared: with SettingsFolder empty this is the bare file
// name, which Windows resolves against the current directory.
std::wstring SettingsFile::SettingsFilePath() const
{
    return SettingsFolder + Widen(SettingsFileName);
}

void SettingsFile::LoadSettings(GaugeSettings& settings) const
{
    settings = GaugeSettings{};
    FileHandle file(::CreateFileW(SettingsFilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Only a plain file on a disk: a device or pipe put in its place is not waited on.
    if (file.IsOpen() && ::GetFileType(file.Get()) == FILE_TYPE_DISK && ::GetFileSizeEx(file.Get(), &size) &&
        size.QuadPart == static_cast<LONGLONG>(SettingsFileSize)) {
        SettingsBytes bytes{};
        std::size_t got = 0;
        // ReadFile may deliver less than was asked for, and the file can shrink after its size was
        // checked. The loop ends on an error or at the end of the file, and only the bytes that
        // arrived are decoded.
        while (got < bytes.size()) {
            DWORD read = 0;
            if (!::ReadFile(file.Get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &read, nullptr) ||
                read == 0)
                break;
            got += read;
        }
        DecodeSettingsPrefix(std::span<const std::uint8_t>(bytes.data(), got), settings);
    }
    ValidateSettings(settings);
}

void SettingsFile::SaveSettings(const GaugeSettings& settings) const
{
    const std::wstring target = SettingsFilePath();
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    // CREATE_NEW: the new file is always one of our own, never something already there.
    for (unsigned attempt = 0; attempt < 16 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryNameFor(target, attempt);
        handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            // Only a name that is already taken is worth another attempt; other errors would come
            // back for the next name too.
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) Fail("Cannot create file", target, error);

    FileHandle file(handle);
    // The error code is taken first, since closing and deleting may overwrite it. The file is
    // closed before it is deleted because it was opened without sharing. Fail throws, so nothing
    // after a call to this runs.
    auto fail = [&](const char* what) {
        const DWORD failure = ::GetLastError();
        file.Close();
        ::DeleteFileW(temporary.c_str());
        Fail(what, target, failure);
    };
    const SettingsBytes bytes = EncodeSettings(settings);
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        fail("Cannot write file");
    // A short write counts as success for WriteFile and sets no error, so one is supplied for the
    // message.
    if (written != bytes.size()) {
        ::SetLastError(ERROR_DISK_FULL);
        fail("Cannot write file");
    }
    // The bytes must be on the disk before the rename, or the final name could point to incomplete
    // data after a crash.
    if (!::FlushFileBuffers(file.Get())) fail("Cannot write file");
    // The unshared handle has to be gone before the rename, which would otherwise be refused.
    if (!file.Close()) fail("Cannot write file");
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("Cannot create file");
}

SettingsFolderStorage::SettingsFolderStorage(std::function<std::wstring()> documentsFolder)
    : documentsFolder_(std::move(documentsFolder))
{
}

std::optional<std::string> SettingsFolderStorage::Prepare()
{
    // An empty result means success; the text is returned only when the documents folder is
    // unknown.
    if (file_.PrepareSettingsFolder(documentsFolder_())) return std::nullopt;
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
