#pragma once
// The scripted processor's counters as the kernel's /proc/stat text, for a program that reads
// the real file: the peer row of the display benchmark.
#include <string>

// The counters' unit: ten-thousandths of a second rather than the kernel's hundredths, so that
// the tenth of a second between two readings of a peer still gives the script's loads exactly
// instead of whole ticks.
inline constexpr long long ScriptedTicksPerSecond = 10'000;

// The whole /proc/stat text of cores processors elapsedSeconds after the script began: each
// core busy for the script's load of every second gone by (and of the current one, pro rata),
// idle for the rest. Before the script every core had been idle for a while, so that a reader's
// very first sample already has time to divide by.
std::string ScriptedProcStat(int cores, double elapsedSeconds, long long bootTime);

// Replaces the whole content of the open file fd by text with one write at the start and a
// truncation after it. The file itself (its inode) stays: a file bind-mounted over another is
// only seen there as long as nobody renames a new one into its place. Throws std::system_error.
void RewriteInPlace(int fd, const std::string& text);
