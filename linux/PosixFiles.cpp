/*
 * Carries out the settings file's operations one system call or short sequence at a time, keeping
 * nothing between calls. Descriptors are held by UniqueFd, so early returns close them too. A
 * durable save runs WriteNewFile, then Replace, then FlushFolder, and the caller keeps that order.
 */
#include "linux/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }
    // Gives up ownership, so the destructor will not close the descriptor a second time.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

FileFailure Failure(FileStep step, int error) { return FileFailure{step, error == EEXIST, std::strerror(error)}; }

// A write may take fewer bytes than asked, so the loop goes on from where it stopped; a signal's
// interruption is retried.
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

void PosixFiles::MakeFolder(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) ::mkdir(folder.c_str(), 0777);
}

std::optional<std::string> PosixFiles::NotAFolder(const std::string& path)
{
    struct stat st {};
    // stat succeeds on a plain file and sets no error, so ENOTDIR is supplied for that case.
    const int error = ::stat(path.c_str(), &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? 0 : ENOTDIR);
    if (error == 0) return std::nullopt;
    return std::string(std::strerror(error));
}

FileContent PosixFiles::ReadFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the S_ISREG test then
    // turns it away.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileContent{};
    return RegularFileContent(
        static_cast<std::uint64_t>(st.st_size), limit, [&fd](std::uint8_t* into, std::size_t count) -> std::size_t {
            for (;;) {
                const ssize_t n = ::read(fd.Get(), into, count);
                if (n < 0 && errno == EINTR) continue;
                // End of file and a read error both come back as 0.
                return n > 0 ? static_cast<std::size_t>(n) : 0;
            }
        });
}

std::optional<FileFailure> PosixFiles::WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // O_EXCL with O_NOFOLLOW: always a new file of our own, never something a link points at.
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0) return Failure(FileStep::Create, errno);
    if (!WriteAll(file.Get(), bytes.data(), bytes.size()) || ::fsync(file.Get()) != 0)
        return Failure(FileStep::Write, errno);
    // Closed by hand because close can still report a write error, which the destructor would
    // ignore.
    if (::close(file.Release()) != 0) return Failure(FileStep::Write, errno);
    return std::nullopt;
}

std::optional<std::string> PosixFiles::Replace(const std::string& from, const std::string& to)
{
    // rename swaps the name in one step, so a reader finds either the old file or the new.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

void PosixFiles::Remove(const std::string& path) { ::unlink(path.c_str()); }

void PosixFiles::FlushFolder(const std::string& folder)
{
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}
