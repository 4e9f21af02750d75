// Preloaded into the real program by the fault tests. It changes nothing unless asked:
// - while the file named by SORVANE_FAULT_STAT_GONE exists, every read of the processor
//   statistics fails as a vanished device would (ENODEV), so the program meets the error on a
//   file it already holds open;
// - every rename onto a settings file is noted in the file named by SORVANE_FAULT_RENAME_LOG,
//   so a test can count the saves.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool IsStatisticsFile(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[256];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n < 0) return false;
    target[n] = '\0';
    return std::strcmp(target, "/proc/stat") == 0;
}

bool StatisticsGone(int fd)
{
    const char* flag = std::getenv("SORVANE_FAULT_STAT_GONE");
    if (!flag || !*flag) return false;
    struct stat st {};
    return stat(flag, &st) == 0 && IsStatisticsFile(fd);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (StatisticsGone(fd)) {
        errno = ENODEV;
        return -1;
    }
    static const auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return real(fd, buffer, count, offset);
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    if (StatisticsGone(fd)) {
        errno = ENODEV;
        return -1;
    }
    static const auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    return real(fd, buffer, count, offset);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    const char* log = std::getenv("SORVANE_FAULT_RENAME_LOG");
    const std::size_t length = std::strlen(to);
    constexpr const char suffix[] = "/sorvane.ini";
    if (log && *log && length >= sizeof suffix - 1 && std::strcmp(to + length - (sizeof suffix - 1), suffix) == 0) {
        const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char line[32];
            const int n = std::snprintf(line, sizeof line, "rename %d\n", result);
            [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<size_t>(n));
            close(fd);
        }
    }
    return result;
}
