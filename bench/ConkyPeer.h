#pragma once
// conky beside the gadget, measured as display_bench measures the gadget: it shows each
// processor of the scripted processor in its own X window on the current display, and reads the
// script's counters in a private mount namespace where a file kept up to date by
// scripted_proc_stat stands in for /proc/stat.
#include <string>

struct PeerResult {
    double Seconds = 0;          // wall time measured
    double CpuPercent = 0;       // conky, all threads, % of one core
    double XServerPercent = -1;  // negative: the X server could not be read
    double PeakRssMb = 0;        // conky's
    double ReadsPerSecond = 0;   // conky's reads of the scripted /proc/stat

    // The same "key=value ..." form as a display_bench case's result line.
    std::string Line() const;
};

// What conky shows: a processor's load as a number and a bar, or as a cairo dial.
enum class ConkyLook { TextAndBars, CairoDials };

// Runs conky for warm-up plus measured seconds. Needs root (for the mount namespace), conky on
// the PATH, an X display, and scripted_proc_stat beside this program. Throws std::runtime_error
// with the reason when any of them is missing or conky does not run as it should (dials need
// conky's Lua cairo bindings: Debian's conky-all has them, conky-std not).
PeerResult RunConkyPeer(int cores, int updatesPerSecond, double warmupSeconds, double measuredSeconds,
    ConkyLook look = ConkyLook::TextAndBars);
