/*
 * Computes the scripted counters as /proc/stat text and writes such a text over an open file.
 * ScriptedProcStat works out each core's busy ticks from the elapsed time alone, so it needs no
 * state between calls and equal arguments give equal text. The busy and idle ticks of a core add
 * up to the same total on every core line. RewriteInPlace then puts the text into the file.
 */
#include "bench/ScriptedStat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench/LoadScript.h"

namespace {

// How long every core had been idle when the script began.
constexpr long long IdleBeforeScript = 1000 * ScriptedTicksPerSecond;

// Load-seconds (percent × seconds) of core over the script's whole seconds 0 … seconds-1.
double BusyPercentSeconds(int core, long long seconds)
{
    double cycle = 0;
    for (double load : ScriptedLoads) cycle += load;
    // Whole passes through the script are counted at once, which relies on each core meeting every
    // load once per pass; the rest is summed second by second. With ten loads, 23 seconds would be
    // two passes plus seconds 20, 21 and 22.
    double busy = static_cast<double>(seconds / ScriptedLoadCount) * cycle;
    for (long long s = seconds - seconds % ScriptedLoadCount; s < seconds; ++s) busy += ScriptedLoad(s, core);
    return busy;
}

void AppendCpuLine(std::string& text, const char* name, long long busy, long long idle)
{
    char line[160];
    // user nice system idle iowait irq softirq steal guest guest_nice
    std::snprintf(line, sizeof line, "%s %lld 0 0 %lld 0 0 0 0 0 0\n", name, busy, idle);
    text += line;
}

}  // namespace

std::string ScriptedProcStat(int cores, double elapsedSeconds, long long bootTime)
{
    if (cores < 1) throw std::invalid_argument("the scripted processor needs at least one core");
    // Written as a negation so that NaN is refused too.
    if (!(elapsedSeconds >= 0)) throw std::invalid_argument("elapsed time must not be negative");

    const long long ticks = std::llround(elapsedSeconds * static_cast<double>(ScriptedTicksPerSecond));
    // 2.5 s is 25,000 ticks: 2 whole seconds and 5,000 ticks into the third, which at load 40 add
    // 2,000 busy ticks.
    const long long wholeSeconds = ticks / ScriptedTicksPerSecond;
    const long long ticksIntoSecond = ticks % ScriptedTicksPerSecond;

    std::vector<long long> busy(static_cast<std::size_t>(cores));
    long long busyAll = 0;
    for (int core = 0; core < cores; ++core) {
        const double percentTicks =
            BusyPercentSeconds(core, wholeSeconds) * static_cast<double>(ScriptedTicksPerSecond) +
            static_cast<double>(ticksIntoSecond) * ScriptedLoad(wholeSeconds, core);
        busy[static_cast<std::size_t>(core)] = std::llround(percentTicks / 100.0);
        busyAll += busy[static_cast<std::size_t>(core)];
    }
    const long long total = IdleBeforeScript + ticks;

    std::string text;
    text.reserve(static_cast<std::size_t>(cores + 8) * 48);
    // busyAll sums the rounded core values, so this line equals the sum of the core lines.
    AppendCpuLine(text, "cpu ", busyAll, total * cores - busyAll);
    for (int core = 0; core < cores; ++core) {
        const std::string name = "cpu" + std::to_string(core);
        const long long coreBusy = busy[static_cast<std::size_t>(core)];
        AppendCpuLine(text, name.c_str(), coreBusy, total - coreBusy);
    }
    text += "intr 0\nctxt 0\nbtime " + std::to_string(bootTime) +
            "\nprocesses 1\nprocs_running 1\nprocs_blocked 0\nsoftirq 0 0 0 0 0 0 0 0 0 0 0\n";
    return text;
}

void RewriteInPlace(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        // The offset comes from written, so each call starts at the beginning of the file and a
        // partial write goes on where it stopped.
        const ssize_t n = pwrite(fd, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "writing the scripted /proc/stat");
        }
        written += static_cast<std::size_t>(n);
    }
    // Cuts the tail left by a longer earlier text; truncating first would let a reader find the
    // file empty.
    while (ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "truncating the scripted /proc/stat");
    }
}
