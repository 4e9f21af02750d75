/*
 * Reads CPU time, peak memory and load average from the kernel, mostly as /proc text. FindXServer
 * turns a display name into a pid, and ProcessCpuNs takes such a pid and sums the time of its
 * threads. The CPU figures are running totals, so a caller reads one before and one after an
 * interval and works with the difference. No state is kept between calls.
 */
#include "bench/ProcessMeter.h"

#include <ctime>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as an empty string, so a process that ends during the scan in
// FindXServer merely fails to match.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ":99.0" -> "99"; "" when the name carries no display number.
std::string DisplayNumber(const std::string& display)
{
    // The last colon counts, and the screen after the dot is cut off: "host:1.0" gives "1".
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return {};
    std::string number = display.substr(colon + 1);
    const auto dot = number.find('.');
    if (dot != std::string::npos) number.resize(dot);
    return number;
}

bool IsXServerName(const std::string& program)
{
    const auto slash = program.rfind('/');
    const std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
    return base == "Xvfb" || base == "Xorg" || base == "X" || base == "Xwayland" || base == "Xephyr";
}

}  // namespace

long long OwnCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

pid_t FindXServer(const std::string& display)
{
    const std::string number = DisplayNumber(display);
    if (number.empty()) return 0;
    const std::string wanted = ":" + number;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    pid_t found = 0;
    while (dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cmdline = ReadWhole("/proc/" + name + "/cmdline");
        std::istringstream args(cmdline);
        std::string arg;
        bool first = true, isServer = false, hasDisplay = false;
        // The kernel separates the arguments in cmdline with NUL bytes. The display must equal a
        // whole argument after the program's name, so :9 does not match :99.
        while (std::getline(args, arg, '\0')) {
            if (first)
                isServer = IsXServerName(arg);
            else if (arg == wanted)
                hasDisplay = true;
            first = false;
        }
        if (isServer && hasDisplay) {
            found = static_cast<pid_t>(std::stol(name));
            break;
        }
    }
    closedir(proc);
    return found;
}

long long ProcessCpuNs(pid_t pid)
{
    if (pid <= 0) return -1;
    // schedstat counts in nanoseconds, where stat's utime and stime only count clock ticks.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    long long total = 0;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long onCpu = 0;
        // The first field is the time spent on the CPU. A thread that ended since readdir cannot
        // be read and is skipped; any tells a total of 0 from no reading at all.
        if (in >> onCpu) {
            total += onCpu;
            any = true;
        }
    }
    closedir(dir);
    return any ? total : -1;
}

double PeakRssMb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            // The line gives kibibytes: 51200 becomes 50 MiB.
            return kib / 1024.0;
        }
    }
    return 0;
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string first;
    in >> first;
    return first;
}
