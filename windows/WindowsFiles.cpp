/*
 * Carries out the file port's operations with Win32 calls, widening each path on the way in.
 * Failures come back as values holding the system's message, except in MakeFolder and Remove,
 * which drop them, and ReadFile, which answers with an empty-handed FileContent. Writing a new
 * file and replacing the old one are separate steps, so the caller decides their order and the
 * cleanup.
 */
#include "windows/WindowsFiles.h"

#include "windows/Win32.h"

#include "windows/WideText.h"

namespace {

// Closes its handle once, either through Close, whose result can be checked, or in the destructor
// on an early return.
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

// The middle value is true only when the name was already taken, which lets a caller tell that
// case from other failures.
FileFailure Failure(FileStep step, DWORD error)
{
    return FileFailure{step, error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS, SystemErrorText(error)};
}

}  // namespace

// Makes only the last folder of the path, so parents have to be made by earlier calls. A refusal
// is not reported here.
void WindowsFiles::MakeFolder(const std::string& folder)
{
    const std::wstring path = Widen(folder);
    if (path.size() <= 3 || path.back() == L':') return;  // "C:", "C:\", a share's root
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateDirectoryW(path.c_str(), nullptr);
}

// No value means that the path is a folder. A plain file of that name gives the text for
// ERROR_DIRECTORY, as the attribute query itself succeeds there.
std::optional<std::string> WindowsFiles::NotAFolder(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return SystemErrorText(::GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return SystemErrorText(ERROR_DIRECTORY);
    return std::nullopt;
}

FileContent WindowsFiles::ReadFile(const std::string& path, std::size_t limit)
{
    FileHandle file(::CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Only a plain file on a disk: a device or pipe put in its place is not waited on.
    if (!file.IsOpen() || ::GetFileType(file.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.Get(), &size) ||
        size.QuadPart < 0)
        return FileContent{};
    // The reader answers 0 both for an error and at the end of the file, so the two look the same
    // to RegularFileContent.
    return RegularFileContent(static_cast<std::uint64_t>(size.QuadPart), limit,
        [&file](std::uint8_t* into, std::size_t count) -> std::size_t {
            DWORD read = 0;
            if (!::ReadFile(file.Get(), into, static_cast<DWORD>(count), &read, nullptr)) return 0;
            return read;
        });
}

// After a failed write or flush the new file stays on the disk; deleting it takes a separate call
// to Remove.
std::optional<FileFailure> WindowsFiles::WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // CREATE_NEW: always a file of our own, never something already there.
    FileHandle file(
        ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return Failure(FileStep::Create, ::GetLastError());
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return Failure(FileStep::Write, ::GetLastError());
    if (written != bytes.size()) return Failure(FileStep::Write, ERROR_DISK_FULL);
    // Closing is part of the check, because the data counts as written only when both the flush
    // and the close succeed.
    if (!::FlushFileBuffers(file.Get()) || !file.Close()) return Failure(FileStep::Write, ::GetLastError());
    return std::nullopt;
}

std::optional<std::string> WindowsFiles::Replace(const std::string& from, const std::string& to)
{
    if (!::MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return SystemErrorText(::GetLastError());
    return std::nullopt;
}

void WindowsFiles::Remove(const std::string& path) { ::DeleteFileW(Widen(path).c_str()); }

void WindowsFiles::FlushFolder(const std::string&)
{
    // The replace was made with MOVEFILE_WRITE_THROUGH: the new name is on the disk already.
}
