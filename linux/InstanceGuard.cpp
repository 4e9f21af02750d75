#include "linux/InstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Product.h"

std::string InstanceLockPath()
{
    const std::string name(ProductName);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/" + name + ".lock";
    // The temporary folder is shared by all users, so the user id keeps the names apart.
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty()) folder = "/tmp";
    return folder + "/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceGuard::InstanceGuard(std::string lockPath) : lockPath_(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard() { Release(); }

bool InstanceGuard::Acquire()
{
    if (fd_ >= 0) return true;
    int fd;
    do {
        fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // In a shared folder someone else could have put a file of theirs here to stand in for us.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceGuard::Release()
{
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}
