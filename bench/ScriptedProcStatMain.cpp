// Writes the scripted processor's counters as /proc/stat text into a file, again and again,
// until it is told to stop (SIGTERM or SIGINT). A peer that reads that file in place of the
// real one (peer_bench bind-mounts it over /proc/stat) sees every core move as display_bench's
// scripted processor does.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "bench/ScriptedStat.h"

namespace {

const char* Usage =
    "usage: scripted_proc_stat --cores N --file PATH [--interval-ms MS]\n"
    "  --cores N        processors of the script, 1 to 256\n"
    "  --file PATH      the file to keep rewritten in place (made when missing)\n"
    "  --interval-ms MS how often the counters are written, 1 to 1000 (default 10)\n";

// Written by the signal handler and read by the loop in main, hence a type that a handler may set.
volatile std::sig_atomic_t StopAsked = 0;

void AskStop(int) { StopAsked = 1; }

// Accepts text only when all of it is a decimal number from low to high: "10x", "" and an
// overflowing number fail, and value then keeps what it had. errno is cleared first because strtol
// sets it on overflow but never resets it.
bool ParseWhole(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

double SecondsSince(const timespec& start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative and still adds up: from 5.9 s to 7.1 s is 2 - 0.8 = 1.2
    // s.
    return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    long cores = 0, intervalMs = 10;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool valid = hasValue;
        if (arg == "--cores" && hasValue)
            valid = ParseWhole(argv[++i], 1, 256, cores);
        else if (arg == "--interval-ms" && hasValue)
            valid = ParseWhole(argv[++i], 1, 1000, intervalMs);
        else if (arg == "--file" && hasValue)
            path = argv[++i];
        else
            valid = false;
        if (!valid) {
            std::fprintf(stderr, "scripted_proc_stat: bad argument %s\n%s", arg.c_str(), Usage);
            return 2;
        }
    }
    if (cores == 0 || path.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }

    struct sigaction stop {};
    stop.sa_handler = AskStop;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);

    // Opened without O_TRUNC, so old content stays readable until the first rewrite.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "scripted_proc_stat: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    // Taken once, so that every rewrite reports the same boot time; the 1000 s match the idle time
    // that ScriptedProcStat puts before the script.
    const long long bootTime = static_cast<long long>(std::time(nullptr)) - 1000;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    // tv_nsec must stay below one second, hence the split: 1000 ms gives 1 s and 0 ns, 10 ms gives
    // 0 s and 10,000,000 ns.
    const timespec pause{intervalMs / 1000, (intervalMs % 1000) * 1'000'000L};
    try {
        while (!StopAsked) {
            // Elapsed time is measured anew from start each round, so late wake-ups do not add up.
            RewriteInPlace(fd, ScriptedProcStat(static_cast<int>(cores), SecondsSince(start), bootTime));
            // A stop signal cuts this sleep short.
            nanosleep(&pause, nullptr);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scripted_proc_stat: %s: %s\n", path.c_str(), error.what());
        close(fd);
        return 1;
    }
    close(fd);
    return 0;
}
